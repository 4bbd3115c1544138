// Style bits of the kit's edit fields (centred, read-only, digits only) applied to a QLineEdit.
#pragma once

class QLineEdit;

namespace zembo {

enum EEditStyle : unsigned {
    kEditCenter = 0x1,   // text centred
    kEditReadOnly = 0x2, // the user cannot change the text; face-coloured background
    kEditNumber = 0x4,   // the user can type digits only; pasted text keeps its leading digits
};

// Applies `style` (EEditStyle bits) to a frameless edit.
void ApplyEditStyle(QLineEdit& edit, unsigned style);

} // namespace zembo
