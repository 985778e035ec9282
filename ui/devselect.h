/*
 * Declares a plain dialog that adds just a constructor to QDialog.
 */
#pragma once

#include <QDialog>

class Tdevselectform : public QDialog {
    Q_OBJECT
public:
    explicit Tdevselectform(QWidget* parent = nullptr);
};
