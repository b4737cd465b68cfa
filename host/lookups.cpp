#include "records.h"

#include <cwchar>

namespace host {

const wchar_t* const kMethaneName = L"Метан";

CalibChannel* FindChannel(CalibTable& table, std::int32_t id) noexcept {
    for (CalibChannel& channel : table.channels)
        if (channel.id == id) return &channel;
    return nullptr;
}

const CalibChannel* FindChannel(const CalibTable& table, std::int32_t id) noexcept {
    return FindChannel(const_cast<CalibTable&>(table), id);
}

CalibComponent* FindComponent(CalibChannel& channel, const wchar_t* name) noexcept {
    for (CalibComponent& component : channel.components)
        if (_wcsicmp(component.name, name) == 0) return &component;
    return nullptr;
}

bool IsMethane(const wchar_t* name) noexcept { return _wcsicmp(name, kMethaneName) == 0; }

}  // namespace host
