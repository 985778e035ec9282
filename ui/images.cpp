/*
 * A dialog without controls that sets only its object name.
 */
#include "images.h"

Timagesform::Timagesform(QWidget* parent)
    : QDialog(parent)
{
    setObjectName("imagesform");
}
