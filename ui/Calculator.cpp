/*
 * Sets up a dialog that bears just the name CalcForm.
 */
#include "Calculator.h"

TCalcForm::TCalcForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName("CalcForm");
}
