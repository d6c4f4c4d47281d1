/*
 * Sets the font with fallback families and asks input methods not to store typed text.
 */
#include "MLineEdit.h"

#include "FontUtil.h"

MLineEdit::MLineEdit(QWidget *parent)
    : QLineEdit(parent)
{
    setFont(FontUtil::withFallbackFamilies(FontUtil::lineEditFont(this), kitDefaultFont()));
    setInputMethodHints(Qt::ImhSensitiveData | Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText);
}
