// Names and details of the grid's notifications (GCN_*) in message logs, for the test
// programs of the grid and of the windows that hold one.
#pragma once

namespace testsupport {

// Registers "GCN_ENDEDIT item=1 sub=2" and the like with the message recorder (once is enough;
// again does no harm).
void RegisterGridNotifyCodes();

}  // namespace testsupport
