// MyCursor: hands the picture to the presentation's cursor and shows it.
#include "controls/MyCursor.h"

#include "platform/Engine.h"
#include "platform/Presentation.h"

namespace gf {

void MyCursor::OnStart() {
    // Our cursor is drawn by the game itself on every platform; the presentation hides the system one.
    Cursor& cursor = engine().presentation().cursor;
    cursor.SetImage(myCursor, hotSpot);
    cursor.visible = true;
}

}  // namespace gf
