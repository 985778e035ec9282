/*
 * A dialog without controls that sets only its object name.
 */
#include "about.h"

TAboutForm::TAboutForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName("AboutForm");
}
