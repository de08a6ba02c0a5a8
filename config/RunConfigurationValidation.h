#pragma once

#include <QString>

class RunConfiguration;

// The name of the first member, in property order, whose value the kernel
// cannot run with; empty when every checked member is usable. Checked: the
// enumerations (LastElement or any other non-value is refused, the physics
// list included), a non-zero beam direction, detector, world and voxel sizes
// above 0, grid counts that are whole numbers of at least 1, an event count of
// at least 0, and the shape and material of every scene object (named as
// "sceneObjects[i].shape").
QString firstInvalidMember(const RunConfiguration& configuration);
