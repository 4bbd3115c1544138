// The settings dialog: the loop count and pick count that new documents give new loop bodies.
#pragma once

#include "controls/fixeddialog.h"
#include "doc/weavedoc.h"
#include <cstdint>

class QLabel;
class QLineEdit;
class QPushButton;

class CDlgSetting : public CFixedSizeDialog {
    Q_OBJECT

public:
    // Outer size, frame included.
    static constexpr int kWidth = 400;
    static constexpr int kHeight = 160;
    static constexpr std::int32_t kMaxPickCount = CLoopBody::kMaxPickCount;

    // Works on copies of the two presets and writes them back only on OK.
    CDlgSetting(std::int32_t& nInitLoopCount, std::int32_t& nInitWeiCount, QWidget* owner);

    QLineEdit* GetPickCountField() const { return m_editPickCount; }
    QLineEdit* GetLoopCountField() const { return m_editLoopCount; }
    QPushButton* GetOkButton() const { return m_btnOk; }
    QPushButton* GetCancelButton() const { return m_btnCancel; }

    void accept() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void OnPickCountChanged();
    void OnLoopCountChanged();
    void DoLayout();

    std::int32_t& m_nTargetLoopCount;
    std::int32_t& m_nTargetWeiCount;
    std::int32_t m_nLoopCount;
    std::int32_t m_nWeiCount;

    QPushButton* m_btnCancel;
    QPushButton* m_btnOk;
    QLabel* m_lblLoopCount;
    QLabel* m_lblPickCount;
    QLineEdit* m_editPickCount;
    QLineEdit* m_editLoopCount;
};
