/*
 * Maps a line's end points to world space and holds its model link from creation to removal.
 */
#include "platform/Line.h"

#include "platform/Transform.h"

namespace gf {

glm::vec3 Line::WorldPoint(int index) const {
    const glm::vec3& p = index == 0 ? pointA : pointB;
    return worldSpace ? p : transform().TransformPoint(p);
}

void Line::OnCreate() {
    link_.Join(ModelKind::Line, *this);
}
void Line::OnRemove() {
    link_.Reset();
}

}  // namespace gf
