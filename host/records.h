// The host's calibration and result records in their binary layout (32-bit x86). Bytes
// that only the host knows are kept as opaque arrays: they travel with their element when
// elements are inserted, moved or erased, and are never read.
#pragma once
#include <cstddef>
#include <cstdint>

#include "afxstr.h"
#include "host_vector.h"
#include "host_wstring.h"

namespace host {

// One calibration level of a component: its measurement in one calibration run.
struct CalibLevel {
    std::uint8_t used = 0;            // takes part in the calibration
    std::uint8_t padding1[7] = {};
    std::int64_t runId = 0;           // calibration run; equal values are pooled for methane
    double time = 0.0;                // retention time, minutes
    double height = 0.0;              // peak height, mV
    double area = 0.0;                // peak area (detector response)
    double amount = 0.0;              // amount in the calibration sample
    double hostValue = 0.0;           // host's own value; 100 in a level made by the plug-in
    CString assayPath;                // chromatogram file of the run
    std::uint8_t padding2[4] = {};
};

// A 16-byte element of the component's host-only list.
struct HostItem16 {
    std::uint8_t bytes[16] = {};
};

// A calibrated component of a channel.
struct CalibComponent {
    CString name;
    HostVector<CalibLevel> levels;
    std::int32_t model = 0;           // 0 "Y=k1*X"; any other value "Y=k1*X + k0"
    HostVector<HostItem16> hostItems;
    double k0 = 0.0;
    double k1 = 0.0;
    double k2 = 0.0;
    double k3 = 0.0;
    double extra = 0.0;
    double hostDouble = 0.0;
    std::int32_t hostInt = 0;
    CString hostText;
};

// A detector channel of a method.
struct CalibChannel {
    std::int32_t id = 0;
    std::uint8_t hostBytes1[144] = {};
    HostVector<CalibComponent> components;
    std::uint8_t hostBytes2[96] = {};
};

// The calibration table of one chromatographic method.
struct CalibTable {
    std::uint8_t hostBytes1[392] = {};
    HostVector<CalibChannel> channels;
    std::uint8_t hostBytes2[12] = {};
};

// An identified peak of one result channel.
struct AssayPeak {
    std::uint8_t hostBytes1[16] = {};
    double valueA = 0.0;              // read only to tell whether the peak was measured
    double area = 0.0;
    double valueB = 0.0;              // read only to tell whether the peak was measured
    double amount = 0.0;              // written by the quantitation
    HostWString name;
    std::uint8_t hostBytes2[64] = {};
};

// One detector channel of an analysis result; element i belongs to calibration channel id i.
struct AssayChannel {
    std::uint8_t hostBytes1[120] = {};
    HostVector<AssayPeak> peaks;
    std::uint8_t hostBytes2[4] = {};
};

// The result of one analysis.
struct AssayResult {
    std::uint8_t hostBytes1[224] = {};
    HostVector<AssayChannel> channels;
    std::uint8_t hostBytes2[4] = {};
};

static_assert(sizeof(CalibLevel) == 64, "CalibLevel is 64 bytes");
static_assert(offsetof(CalibLevel, used) == 0);
static_assert(offsetof(CalibLevel, runId) == 8);
static_assert(offsetof(CalibLevel, time) == 16);
static_assert(offsetof(CalibLevel, height) == 24);
static_assert(offsetof(CalibLevel, area) == 32);
static_assert(offsetof(CalibLevel, amount) == 40);
static_assert(offsetof(CalibLevel, hostValue) == 48);
static_assert(offsetof(CalibLevel, assayPath) == 56);

static_assert(sizeof(CalibComponent) == 88, "CalibComponent is 88 bytes");
static_assert(offsetof(CalibComponent, name) == 0);
static_assert(offsetof(CalibComponent, levels) == 4);
static_assert(offsetof(CalibComponent, model) == 16);
static_assert(offsetof(CalibComponent, hostItems) == 20);
static_assert(offsetof(CalibComponent, k0) == 32);
static_assert(offsetof(CalibComponent, k1) == 40);
static_assert(offsetof(CalibComponent, k2) == 48);
static_assert(offsetof(CalibComponent, k3) == 56);
static_assert(offsetof(CalibComponent, extra) == 64);
static_assert(offsetof(CalibComponent, hostDouble) == 72);
static_assert(offsetof(CalibComponent, hostInt) == 80);
static_assert(offsetof(CalibComponent, hostText) == 84);

static_assert(sizeof(CalibChannel) == 256, "CalibChannel is 256 bytes");
static_assert(offsetof(CalibChannel, id) == 0);
static_assert(offsetof(CalibChannel, components) == 148);

static_assert(offsetof(CalibTable, channels) == 392);

static_assert(sizeof(AssayPeak) == 136, "AssayPeak is 136 bytes");
static_assert(offsetof(AssayPeak, valueA) == 16);
static_assert(offsetof(AssayPeak, area) == 24);
static_assert(offsetof(AssayPeak, valueB) == 32);
static_assert(offsetof(AssayPeak, amount) == 40);
static_assert(offsetof(AssayPeak, name) == 48);

static_assert(sizeof(AssayChannel) == 136, "AssayChannel is 136 bytes");
static_assert(offsetof(AssayChannel, peaks) == 120);

static_assert(offsetof(AssayResult, channels) == 224);

// The first channel whose id equals id, or null.
CalibChannel* FindChannel(CalibTable& table, std::int32_t id) noexcept;
const CalibChannel* FindChannel(const CalibTable& table, std::int32_t id) noexcept;
// The first component whose name equals name under _wcsicmp, or null.
CalibComponent* FindComponent(CalibChannel& channel, const wchar_t* name) noexcept;

// The name that marks the methane component, compared ignoring letter case.
extern const wchar_t* const kMethaneName;
bool IsMethane(const wchar_t* name) noexcept;

// The same with a cheap first test where the length is known: _wcsicmp(name, "Метан") is 0
// only for a name of exactly five characters, since no character folds to NUL, so a name
// whose sixth character is not the terminator is rejected without folding any character.
inline bool IsMethane(const wchar_t* name, std::size_t storedLength) noexcept {
    // Index 5 lies within the text or is its terminator once the stored length is 5 or more.
    return storedLength >= 5 && name[5] == L'\0' && IsMethane(name);
}
inline bool IsMethane(const CString& name) noexcept {
    return IsMethane(name.GetString(), static_cast<std::size_t>(name.GetLength()));
}
inline bool IsMethane(const HostWString& name) noexcept { return IsMethane(name.c_str(), name.size()); }
inline bool IsMethane(const CalibComponent& component) noexcept { return IsMethane(component.name); }

}  // namespace host
