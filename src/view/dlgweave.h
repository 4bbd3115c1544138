// The fill dialog: a standard weave or the copied cells, its parameters and one repeat of it.
#pragma once

#include <QDialog>
#include <optional>

#include "doc/weaves.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class CDlgWeave : public QDialog {
    Q_OBJECT

public:
    // The kinds in the order the list shows them; the copied cells come last.
    enum EChoice { kPlain, kTwill, kSatin, kBasket, kWarpRib, kWeftRib, kCopy };

    // The copy is offered as a weave when it holds channel cells.
    CDlgWeave(const CCopyBuffer& copy, QWidget* owner);

    // The weave the choice and its parameters make; nullopt while they make none.
    const std::optional<CWeave>& GetWeave() const { return m_weave; }

    QComboBox& GetKindList() const { return *m_kind; }
    QLineEdit& GetParamsField() const { return *m_params; }
    QCheckBox& GetLeftBox() const { return *m_left; }
    QCheckBox& GetWarpFacedBox() const { return *m_warpFaced; }
    QPushButton& GetOkButton() const { return *m_ok; }

private:
    class CPreview;

    // The kind's parameters shown, then the weave made again.
    void OnKindChanged();
    void MakeWeave();

    std::optional<CWeave> m_copyWeave;
    std::optional<CWeave> m_weave;
    QComboBox* m_kind;
    QLineEdit* m_params;
    QLabel* m_hint;
    QCheckBox* m_left;
    QCheckBox* m_warpFaced;
    CPreview* m_preview;
    QLabel* m_error;
    QPushButton* m_ok;
};
