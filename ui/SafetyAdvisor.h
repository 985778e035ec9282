/*
 * Declares a dialog class that adds no data to QDialog.
 */
#pragma once

#include <QDialog>

class TSafetyAdvisorForm : public QDialog {
    Q_OBJECT
public:
    explicit TSafetyAdvisorForm(QWidget* parent = nullptr);
};
