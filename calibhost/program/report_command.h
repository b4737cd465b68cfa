// The report command: the channel recalculated by the plug-in, measured, and written as a
// page or as JSON.
#pragma once
#include <cstdint>
#include <string>

#include "commands.h"

namespace calibhost {

struct ReportOutput {
    std::string text;         // the page or the JSON document
    std::int32_t result = 0;  // what the calibrate callback returned
};

// Calls the plug-in's calibrate callback on the records read from the method file and builds
// the report of the channel. The method file itself is never written: an output path that
// names it is refused (InputError) before the plug-in is called.
ReportOutput MakeReport(const PluginHost& plugin, const CommandLine& line, Inputs& inputs);

}  // namespace calibhost
