#include "view/dlgweave.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "grid/gridpainter.h"
#include "res/texts.h"

namespace {

constexpr int kPreviewCell = 10;
// A longer repeat shows its first cells.
constexpr int kPreviewCells = 24;

// The parameter field's text each kind starts with.
constexpr const char* kDefaultParams[] = {"", "2/2", "8/3", "2", "2", "2", ""};

} // namespace

// One repeat of the weave as the grid shows it: picks downward, knives to the right, a lifted
// knife dark.
class CDlgWeave::CPreview : public QWidget {
public:
    explicit CPreview(QWidget* parent) : QWidget(parent) {
        setFixedSize(kPreviewCells * kPreviewCell + 1, kPreviewCells * kPreviewCell + 1);
    }
    void Show(const std::optional<CWeave>& weave) {
        m_weave = weave;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), grid::kPanelGrey);
        if (!m_weave)
            return;
        const int picks = std::min(m_weave->GetRepeatPicks(), kPreviewCells);
        const int knives = std::min(m_weave->GetRepeatKnives(), kPreviewCells);
        for (int i = 0; i < picks; ++i)
            for (int j = 0; j < knives; ++j) {
                const QRect cell(j * kPreviewCell, i * kPreviewCell, kPreviewCell + 1,
                                 kPreviewCell + 1);
                painter.fillRect(cell, grid::kGridLines);
                painter.fillRect(cell.adjusted(1, 1, -1, -1),
                                 m_weave->Lifts(i, j) ? QColor(Qt::black) : QColor(Qt::white));
            }
    }

private:
    std::optional<CWeave> m_weave;
};

CDlgWeave::CDlgWeave(const CCopyBuffer& copy, QWidget* owner)
    : QDialog(owner), m_copyWeave(CWeave::FromCopy(copy)) {
    setWindowTitle(ui::Tr(ui::kWeaveCaption));
    m_kind = new QComboBox(this);
    for (const char* kind : {ui::kWeavePlain, ui::kWeaveTwill, ui::kWeaveSatin, ui::kWeaveBasket,
                             ui::kWeaveWarpRib, ui::kWeaveWeftRib})
        m_kind->addItem(ui::Tr(kind));
    if (m_copyWeave)
        m_kind->addItem(ui::Tr(ui::kWeaveCopy));
    m_params = new QLineEdit(this);
    m_hint = new QLabel(this);
    m_left = new QCheckBox(ui::Tr(ui::kWeaveLeft), this);
    m_warpFaced = new QCheckBox(ui::Tr(ui::kWeaveWarpFaced), this);
    m_preview = new CPreview(this);
    m_error = new QLabel(this);
    auto* buttons = new QDialogButtonBox(this);
    m_ok = buttons->addButton(ui::Tr(ui::kWeaveOk), QDialogButtonBox::AcceptRole);
    buttons->addButton(ui::Tr(ui::kWeaveCancel), QDialogButtonBox::RejectRole);
    m_ok->setDefault(true);

    auto* form = new QFormLayout;
    form->addRow(ui::Tr(ui::kWeaveKindLabel), m_kind);
    form->addRow(ui::Tr(ui::kWeaveParamsLabel), m_params);
    form->addRow(QString(), m_hint);
    form->addRow(QString(), m_left);
    form->addRow(QString(), m_warpFaced);
    form->addRow(ui::Tr(ui::kWeavePreviewLabel), m_preview);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_error);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_kind, &QComboBox::currentIndexChanged, this, &CDlgWeave::OnKindChanged);
    connect(m_params, &QLineEdit::textChanged, this, &CDlgWeave::MakeWeave);
    connect(m_left, &QCheckBox::toggled, this, &CDlgWeave::MakeWeave);
    connect(m_warpFaced, &QCheckBox::toggled, this, &CDlgWeave::MakeWeave);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    OnKindChanged();
}

void CDlgWeave::OnKindChanged() {
    const int kind = m_kind->currentIndex();
    const bool numbers = kind != kPlain && kind != kCopy;
    m_params->setEnabled(numbers);
    m_params->setText(QString::fromUtf8(kDefaultParams[kind]));
    m_hint->setText(kind == kTwill   ? ui::Tr(ui::kWeaveTwillHint)
                    : kind == kSatin ? ui::Tr(ui::kWeaveSatinHint)
                    : numbers        ? ui::Tr(ui::kWeaveSizeHint)
                                     : QString());
    m_left->setEnabled(kind == kPlain || kind == kTwill);
    m_warpFaced->setEnabled(kind == kSatin);
    MakeWeave();
}

void CDlgWeave::MakeWeave() {
    const int kind = m_kind->currentIndex();
    m_weave.reset();
    QString error;
    if (kind == kCopy) {
        m_weave = m_copyWeave;
    } else {
        SWeaveSpec request;
        request.m_bLeft = m_left->isChecked();
        request.m_bWarpFaced = m_warpFaced->isChecked();
        const std::optional<std::vector<int>> numbers =
            kind == kPlain ? std::optional<std::vector<int>>(std::vector<int>{})
                           : ParseWeaveNumbers(m_params->text().trimmed().toStdString());
        if (!numbers)
            error = ui::Tr(ui::kWeaveNumbersInvalid);
        const auto single = [&numbers] { return numbers->size() == 1 ? numbers->front() : 0; };
        if (numbers) {
            switch (kind) {
            case kTwill:
                request.m_kind = EWeaveKind::Twill;
                request.m_runs = *numbers;
                break;
            case kSatin:
                request.m_kind = EWeaveKind::Satin;
                request.m_nSize = numbers->size() == 2 ? (*numbers)[0] : 0;
                request.m_nStep = numbers->size() == 2 ? (*numbers)[1] : 0;
                break;
            case kBasket:
                request.m_kind = EWeaveKind::Basket;
                request.m_nSize = single();
                break;
            case kWarpRib:
                request.m_kind = EWeaveKind::WarpRib;
                request.m_nSize = single();
                break;
            case kWeftRib:
                request.m_kind = EWeaveKind::WeftRib;
                request.m_nSize = single();
                break;
            default:
                break;
            }
            EWeaveError why = EWeaveError::None;
            m_weave = CWeave::Make(request, &why);
            if (!m_weave)
                error = ui::TrReason(DescribeWeaveError(why, request));
        }
    }
    m_error->setText(error);
    m_preview->Show(m_weave);
    m_ok->setEnabled(m_weave.has_value());
}
