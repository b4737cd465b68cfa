#include "grid_notify_names.h"

#include <string>

#include "GridNotify.h"
#include "message_names.h"

namespace testsupport {
namespace {

std::string CellDetail(const NMHDR& hdr) {
    const auto& nm = reinterpret_cast<const NMGRIDCELL&>(hdr);
    return "item=" + std::to_string(nm.iItem) + " sub=" + std::to_string(nm.iSubItem);
}
std::string ColumnDetail(const NMHDR& hdr) {
    const auto& nm = reinterpret_cast<const NMGRIDCOLUMN&>(hdr);
    return "col=" + std::to_string(nm.iColumn) + " value=" + std::to_string(nm.iValue);
}
std::string PointDetail(const NMHDR& hdr) {
    const auto& nm = reinterpret_cast<const NMGRIDPOINT&>(hdr);
    return "(" + std::to_string(nm.pt.x) + "," + std::to_string(nm.pt.y) + ")";
}
std::string DblClkDetail(const NMHDR& hdr) {
    const auto& nm = reinterpret_cast<const NMGRIDDBLCLK&>(hdr);
    return "item=" + std::to_string(nm.pActivate->iItem) + " sub=" + std::to_string(nm.pActivate->iSubItem);
}

}  // namespace

void RegisterGridNotifyCodes() {
    RegisterNotifyCode(GCN_ENDEDIT, "GCN_ENDEDIT", CellDetail);
    RegisterNotifyCode(GCN_BEGINEDIT, "GCN_BEGINEDIT", CellDetail);
    RegisterNotifyCode(GCN_SELCHANGED, "GCN_SELCHANGED", CellDetail);
    RegisterNotifyCode(GCN_CONTEXTMENU, "GCN_CONTEXTMENU", PointDetail);
    RegisterNotifyCode(GCN_SORTTYPE, "GCN_SORTTYPE", ColumnDetail);
    RegisterNotifyCode(GCN_ENDDRAG, "GCN_ENDDRAG", ColumnDetail);
    RegisterNotifyCode(GCN_BEGINTRACK, "GCN_BEGINTRACK", ColumnDetail);
    RegisterNotifyCode(GCN_ENDTRACK, "GCN_ENDTRACK", ColumnDetail);
    RegisterNotifyCode(GCN_DBLCLK, "GCN_DBLCLK", DblClkDetail);
}

}  // namespace testsupport
