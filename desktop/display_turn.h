// Turns on the display. Real input goes to the one display of the Wine session, whichever
// process sent it, so the runs that show windows and act on them through real input take
// turns: each holds the display while its windows are up, the others wait. The turn is a
// named mutex in the Wine session: the system hands it on as soon as its holder ends, however
// it ends, and no file is left behind. Beside it, a small shared record, guarded by a mutex of
// its own, names the holder (its process id and start time) for those who wait. The processes
// a holder starts share its turn while the holder runs: they know it by the process id and
// start time it hands them, which must still name the holder in the record and a process that
// runs, so a process whose holder has ended, or that names a reused id, waits like any other.
#pragma once
#include <functional>
#include <string>

namespace desktop {

// The longest wait ABSCALIB_DISPLAY_WAIT may ask for: a day.
constexpr int kLongestDisplayWait = 24 * 3600;

// How long a run waits for its turn: ABSCALIB_DISPLAY_WAIT seconds, a whole number from 0
// (not at all) to kLongestDisplayWait, or 600 when it is not set. Any other value is refused:
// `problem` then names the variable and what is wrong with it.
struct DisplayWait {
    int seconds = 600;
    std::string problem;
};
DisplayWait DisplayWaitSetting();

// Takes the display for this process, waiting at most DisplayWaitSetting().seconds. Returns
// an empty text once the process holds it (at once when it, or the run that started it, holds
// it already); otherwise, the wait having run out, a message naming what holds the display
// (or the fault of ABSCALIB_DISPLAY_WAIT). `what` names this run to those who wait for it
// ("calibhost edit method.json"); `waiting` is called once, with the holder's description,
// when the run has to wait (never with a wait of 0).
std::string HoldDisplay(const std::string& what, const std::function<void(const std::string& holder)>& waiting = {});
// Hands the display on (nothing when this process does not hold it). Only the thread that
// took the display can give it back; it is given back when the process ends anyway.
void ReleaseDisplay();
// Whether this process holds the display (not counting a turn held by the run that started it).
bool HoldsDisplay();
// The description of the current holder ("calibhost edit method.json (Windows process 500)
// since 20:58:03"), or an empty text when nobody holds the display.
std::string DisplayHolder();

// For programs whose windows come from code they do not steer (test programs, a plug-in's
// message box): while it lives, the first top-level window the calling thread creates first
// takes the display, which is then held until ReleaseDisplay or the end of the process. A
// wait is told on standard error; when it runs out, the message goes there too and the
// process ends with exit status 2. Message-only windows do not count.
class DisplayTurnOnFirstWindow {
public:
    explicit DisplayTurnOnFirstWindow(std::string what);
    ~DisplayTurnOnFirstWindow();
    DisplayTurnOnFirstWindow(const DisplayTurnOnFirstWindow&) = delete;
    DisplayTurnOnFirstWindow& operator=(const DisplayTurnOnFirstWindow&) = delete;

private:
    void* m_hook;
};

}  // namespace desktop
