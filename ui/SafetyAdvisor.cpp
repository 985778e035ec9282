/*
 * Builds an empty dialog that carries only an object name.
 */
#include "SafetyAdvisor.h"

TSafetyAdvisorForm::TSafetyAdvisorForm(QWidget* parent)
    : QDialog(parent)
{
    setObjectName("SafetyAdvisorForm");
}
