// The grid's tools: draw, erase and copy, and the tool manager that the mode buttons select. A
// tool says what the left button does on the cells and which cursor shows over the channels; the
// grid's drag machinery, shared by all tools, asks the selected one.
#pragma once

#include <QCursor>
#include <cstdint>
#include <memory>
#include <optional>

class IGridTool {
public:
    virtual ~IGridTool() = default;

    // The cursor over the channel cells.
    virtual const QCursor& GetCursor() const = 0;
    // Press and move: a channel drag selects the rectangle from the pressed cell and a press on a
    // value cell starts a drag over value cells (copy). Otherwise the selection is the one cell
    // under the mouse, a press on a value cell opens its input, and choosing the tool gives up a
    // wider selection.
    virtual bool SelectsRanges() const = 0;
    // Press and move: the value every channel cell the drag reaches gets; none leaves the cells.
    virtual std::optional<std::int32_t> GetChannelValue() const = 0;
};

enum class ETool { Draw, Erase, Copy };

class CToolManager {
public:
    CToolManager();
    CToolManager(const CToolManager&) = delete;
    CToolManager& operator=(const CToolManager&) = delete;
    ~CToolManager();

    void Select(ETool tool) { m_selected = tool; }
    ETool GetSelected() const { return m_selected; }
    const IGridTool& GetTool() const;

private:
    class CPaintTool;
    class CCopyTool;

    std::unique_ptr<CPaintTool> m_draw;
    std::unique_ptr<CPaintTool> m_erase;
    std::unique_ptr<CCopyTool> m_copy;
    ETool m_selected = ETool::Draw;
};
