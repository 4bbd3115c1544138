// The paint steps of the pick grid, shared by the editor and the preview.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <functional>

#include "doc/selection.h"
#include "doc/weavedoc.h"
#include "grid/gridgeometry.h"
#include "res/imagelist.h"

class QPainter;

namespace grid {

inline constexpr QColor kPanelGrey{128, 128, 128};
inline constexpr QColor kGridLines{64, 64, 64};
inline constexpr QColor kHeaderBack{96, 96, 96};
inline constexpr QColor kAnchor{128, 160, 128};
inline constexpr QColor kSelected{192, 255, 192};
inline constexpr QColor kHeaderSelected{128, 192, 128};
inline constexpr QColor kHeaderPlain{192, 192, 192};
inline constexpr QColor kSeparator{255, 0, 128};
inline constexpr QColor kCaptionBack{224, 224, 224};
inline constexpr QColor kNumberText{0, 0, 128};
// Picks that differ in the latest comparison.
inline constexpr QColor kComparedMark{220, 0, 0};
inline constexpr QColor kFocusFrame{0, 192, 0};

// Background of a channel cell by its channel group.
QColor ChannelColour(int column);

// The user-interface face at a character height of 10 px, for the row and column numbers.
QFont MakePanelFont(const QFont& uiFont);

// Row `row` of what is shown, 0 <= row < rows of the geometry.
using PickSource = std::function<const CPickRow&(std::int64_t row)>;

// Everything a paint needs besides the painter; `selection` is null where nothing is selected.
struct CGridPaintInput {
    const CGridGeometry& geometry;
    int clientHeight;
    const PickSource& picks;
    const CSelection* selection;
    const QFont& uiFont;
    const QFont& panelFont;
    const QImage& titlePicture;
    const CImageList& mark;
};

// The steps in the order a paint runs them. Each sets the font and pen it needs.
void PaintDataRows(QPainter& painter, const CGridPaintInput& in);   // data background, rows
void PaintRowNumbers(QPainter& painter, const CGridPaintInput& in); // row-number column
void PaintBand(QPainter& painter, const CGridPaintInput& in);       // hides rows under the band
void PaintTitleBar(QPainter& painter, const CGridPaintInput& in, const QString& caption);
void PaintCountBoxes(QPainter& painter, const CGridPaintInput& in, std::int64_t loopCount,
                     std::int64_t pickCount);
void PaintGroupHeader(QPainter& painter, const CGridPaintInput& in);
void PaintColumnNumbers(QPainter& painter, const CGridPaintInput& in);
void PaintFocusFrame(QPainter& painter, int clientWidth, int clientHeight);
// After the row numbers: a red bar at the left of each row whose pick `marked` holds.
void PaintComparedRows(QPainter& painter, const CGridPaintInput& in,
                       const std::function<bool(const CPickRow&)>& marked);

} // namespace grid
