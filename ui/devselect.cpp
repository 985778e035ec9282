/*
 * A dialog without controls that sets only its object name.
 */
#include "devselect.h"

Tdevselectform::Tdevselectform(QWidget* parent)
    : QDialog(parent)
{
    setObjectName("devselectform");
}
