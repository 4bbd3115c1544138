// The loom setup dialog: shafts and weft selectors in use, threading, the cloth's colours and the
// longest floats allowed. It edits a copy; the caller takes GetSetup() after an accept.
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QSpinBox>
#include <array>

#include "loom/loomsetup.h"

class CDlgLoomSetup : public QDialog {
    Q_OBJECT

public:
    CDlgLoomSetup(const SLoomSetup& setup, QWidget* owner);

    // The setup as the controls show it.
    SLoomSetup GetSetup() const;

    // The threading of a WIF draft's bytes, offered as the third threading; false with an error
    // message for a draft without one.
    bool TakeWifThreading(std::span<const std::uint8_t> bytes);

    QSpinBox& GetShafts() { return m_shafts; }
    QSpinBox& GetSelectors() { return m_selectors; }
    QComboBox& GetThreading() { return m_threading; }
    QSpinBox& GetMaxWarpFloat() { return m_maxWarpFloat; }
    QSpinBox& GetMaxWeftFloat() { return m_maxWeftFloat; }

private:
    void SetUpNumbers();
    void SetUpColourButtons();
    void LayOutControls();
    void ReadWif();
    void ChooseColour(SRgb& colour, QPushButton& button);
    void ShowColour(QPushButton& button, SRgb colour) const;
    void UpdateThreadingItems();

    SLoomSetup m_setup;
    QSpinBox m_shafts;
    QSpinBox m_selectors;
    QComboBox m_threading;
    QPushButton m_btnReadWif;
    QPushButton m_btnWarp;
    QPushButton m_btnWeft;
    std::array<QPushButton, SLoomSetup::kMaxSelectors> m_btnSelectors;
    QSpinBox m_maxWarpFloat;
    QSpinBox m_maxWeftFloat;
};
