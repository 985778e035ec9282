/*
 * A QDialog for the settings; a parent, when given, owns it and deletes it.
 */
#pragma once

#include <QDialog>

class TSettingsForm : public QDialog {
    Q_OBJECT
public:
    explicit TSettingsForm(QWidget* parent = nullptr);
};
