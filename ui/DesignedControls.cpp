/*
 * Builds named labels, group boxes and tool buttons at designed coordinates, which the scale
 * places. The scale is held by reference and must outlive this object, while the fonts are made
 * once or copied in the constructor.
 */
#include "ui/DesignedControls.h"

#include <QGroupBox>
#include <QLabel>
#include <QToolButton>

DesignedControls::DesignedControls(const DesignScale& scale, QWidget* clientArea, const QFont& plainFont)
    : m_scale(scale)
    , m_clientArea(clientArea)
    , m_plainFont(plainFont)
    , m_groupFont(scale.font(QStringLiteral("MS Sans Serif"), 15, true))
    , m_valueFont(scale.font(QStringLiteral("Courier New"), 17, true))
{
}

// Sets no font, so the label keeps the one it gets from its parent.
QLabel* DesignedControls::label(
    QWidget* parent, const char* name, const QString& text, int left, int top, int width, int height) const
{
    auto* result = named(new QLabel(text, parent), name);
    m_scale.place(result, left, top, width, height);
    return result;
}

QGroupBox* DesignedControls::group(
    const char* name, const QString& title, int left, int top, int width, int height) const
{
    auto* result = named(new QGroupBox(title, m_clientArea), name);
    m_scale.place(result, left, top, width, height);
    result->setFont(m_groupFont);
    return result;
}

QToolButton* DesignedControls::toolButton(
    QWidget* parent, const char* name, const QString& hint, int left, int top, int width, int height) const
{
    auto* result = named(new QToolButton(parent), name);
    m_scale.place(result, left, top, width, height);
    result->setAutoRaise(true);
    result->setToolTip(hint);
    // The icon follows the screen too: at 96 dots per inch 32 becomes 25.6, rounded to 26.
    result->setIconSize(QSize(m_scale.px(32), m_scale.px(32)));
    return result;
}
