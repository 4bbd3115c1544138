/*
 * Answers, for the selected mode, which cursor to show, whether a drag selects a range and which
 * value it writes. Draw and erase are one class with different values, 1 and 0; copy writes none.
 * The manager creates its tools once, so a selection only changes which one GetTool returns.
 */
#include "grid/gridtools.h"

#include "res/pictures.h"

// Draw and erase: every channel cell the drag reaches gets the tool's value.
class CToolManager::CPaintTool final : public IGridTool {
public:
    CPaintTool(res::ECursor cursor, std::int32_t value)
        : m_cursor(res::GetCursor(cursor)), m_nValue(value) {}

    const QCursor& GetCursor() const override { return m_cursor; }
    bool SelectsRanges() const override { return false; }
    std::optional<std::int32_t> GetChannelValue() const override { return m_nValue; }

private:
    QCursor m_cursor;
    std::int32_t m_nValue;
};

// Copy: a drag selects a rectangle to copy and changes no cell.
class CToolManager::CCopyTool final : public IGridTool {
public:
    CCopyTool() : m_cursor(res::GetCursor(res::ECursor::CrossHair)) {}

    const QCursor& GetCursor() const override { return m_cursor; }
    bool SelectsRanges() const override { return true; }
    std::optional<std::int32_t> GetChannelValue() const override { return std::nullopt; }

private:
    QCursor m_cursor;
};

CToolManager::CToolManager()
    : m_draw(std::make_unique<CPaintTool>(res::ECursor::Pencil, 1)),
      m_erase(std::make_unique<CPaintTool>(res::ECursor::ThickPlus, 0)),
      m_copy(std::make_unique<CCopyTool>()) {}

// Defined here because the unique_ptrs need the complete tool classes to delete them.
CToolManager::~CToolManager() = default;

const IGridTool& CToolManager::GetTool() const {
    switch (m_selected) {
    case ETool::Erase:
        return *m_erase;
    case ETool::Copy:
        return *m_copy;
    // Draw shares the final return, which also gives every path a result.
    case ETool::Draw:
        break;
    }
    return *m_draw;
}
