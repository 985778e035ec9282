#pragma once
// Makes the main window's controls at their designed places, in the designed fonts, named as
// designed. Owned through Qt's parent ownership.

#include "ui/DesignScale.h"

#include <QFont>
#include <QString>

class QGroupBox;
class QLabel;
class QToolButton;
class QWidget;

class DesignedControls {
public:
    DesignedControls(const DesignScale& scale, QWidget* clientArea, const QFont& plainFont);

    const DesignScale& scale() const { return m_scale; }
    QWidget* clientArea() const { return m_clientArea; }
    const QFont& plainFont() const { return m_plainFont; }
    const QFont& groupFont() const { return m_groupFont; }
    const QFont& valueFont() const { return m_valueFont; }

    QLabel* label(
        QWidget* parent, const char* name, const QString& text, int left, int top, int width, int height) const;
    // A group box on the client area, its title in the group font.
    QGroupBox* group(const char* name, const QString& title, int left, int top, int width, int height) const;
    // A flat tool button with a 32 x 32 icon and a hint.
    QToolButton* toolButton(
        QWidget* parent, const char* name, const QString& hint, int left, int top, int width, int height) const;

private:
    const DesignScale& m_scale;
    QWidget* m_clientArea;
    QFont m_plainFont;
    QFont m_groupFont;
    QFont m_valueFont;
};

// Gives `widget` its object name; returns it.
template <typename Widget> Widget* named(Widget* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}
