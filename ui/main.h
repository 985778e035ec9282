/*
 * Declares a Qt main window type.
 */
#pragma once

#include <QMainWindow>

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    /* A non-null parent deletes this window with itself. */
    explicit TMainForm(QWidget* parent = nullptr);
};
