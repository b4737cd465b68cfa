// The report's pictures, drawn off-screen by the chart control that the dialog shows.
#pragma once
#include "report.h"

namespace calibhost {

// The calibration chart (the dialog's: amount against area, the levels in use and the model
// line) and the residual chart (deviation in percent against area, with a zero line) of one
// component, as PNG files; a picture that cannot be made is left empty.
ComponentPictures DrawPictures(const ComponentFigures& figures);

}  // namespace calibhost
