/*
 * Declares a plain dialog that adds just a constructor to QDialog.
 */
#pragma once

#include <QDialog>

class Timagesform : public QDialog {
    Q_OBJECT
public:
    explicit Timagesform(QWidget* parent = nullptr);
};
