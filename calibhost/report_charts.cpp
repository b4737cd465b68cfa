#include "report_charts.h"

namespace calibhost {

ComponentPictures DrawPictures(const ComponentFigures&) { return ComponentPictures(); }

}  // namespace calibhost
