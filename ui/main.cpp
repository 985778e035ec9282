/*
 * Gives a main window its object name and fixed title.
 */
#include "main.h"

TMainForm::TMainForm(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName("MainForm");
    setWindowTitle("Tarvik - Tarvik v5.01 - Tarvik");
}
