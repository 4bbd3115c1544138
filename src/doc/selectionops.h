// Transforms of the grid's selection: each one step on the selected cells of one region.
#pragma once

#include <optional>

#include "doc/editoperations.h"
#include "doc/selection.h"

enum class ESelectionTransform {
    MirrorLeftRight,
    MirrorTopBottom,
    Invert,    // channels only: on becomes off and off on
    ShiftLeft, // shifts move every cell one place, the one pushed out coming in at the other side
    ShiftRight,
    ShiftUp,
    ShiftDown,
    Rotate90,   // clockwise as the grid shows it; square areas of channel cells only
    RepeatDown, // the rows down to the last one holding a cell that is not 0, over the rest
};

// The cells a transform works on: the selection within the region, channels or values, of its
// anchor (a selection that spans both is limited to that one); none when a row lies outside
// the picks, or for a transform that the region or the shape refuses.
std::optional<SCellArea> TransformArea(const CLoopBody& body, const CSelection& selection,
                                       ESelectionTransform transform);

// The transform of the area, as one step; null when there is no area or nothing changes.
EditOperationPtr MakeTransformSelection(const CWeaveDoc& doc, int loopBody,
                                        const CSelection& selection, ESelectionTransform transform);
