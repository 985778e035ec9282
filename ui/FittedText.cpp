#include "ui/FittedText.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QVariant>

namespace tarvik {

namespace {

const char* const kWholeText = "tarvikWholeText";

void elideToWidth(QLabel* label)
{
    const QString whole = label->property(kWholeText).toString();
    const QFontMetrics metrics(label->font());
    const int room = label->contentsRect().width() - 2 * label->margin();
    const QString shown = textFits(metrics, whole, room) ? whole : metrics.elidedText(whole, Qt::ElideMiddle, room);
    if (label->text() != shown)
        label->setText(shown);
}

// Elides the text of the labels it watches anew when their width changes.
class ElideOnResize : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            if (auto* label = qobject_cast<QLabel*>(watched))
                elideToWidth(label);
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

bool textFits(const QFontMetrics& metrics, const QString& text, int room)
{
    // Measured, not estimated from maxWidth(): a fallback font's widest glyph can be wider than
    // its metrics say ("7.3 in (184 mm)" came out clipped).
    return metrics.horizontalAdvance(text) <= room;
}

void showFitted(QLabel* label, const QFont& font, const QString& text)
{
    // Setting a font restyles the label: only when it changes, as results refresh with every value.
    if (label->font() != font)
        label->setFont(font);
    if (!label->findChild<ElideOnResize*>(QString(), Qt::FindDirectChildrenOnly))
        label->installEventFilter(new ElideOnResize(label));
    label->setProperty(kWholeText, text);
    elideToWidth(label);
}

} // namespace tarvik
