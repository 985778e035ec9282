#pragma once
// A compiled-in SVG drawing of fixed size that is read and drawn only when it is first painted.
// The dialogs are all made at start-up but most drawings are seen late or never, so reading
// them on demand keeps start-up short.

#include <QString>
#include <QWidget>

#include <memory>

class QSvgRenderer;

namespace tarvik {

class SvgDrawing : public QWidget {
    Q_OBJECT
public:
    SvgDrawing(const QString& resource, QSize size, QWidget* parent = nullptr);
    ~SvgDrawing() override;

    QSize sizeHint() const override { return m_size; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSvgRenderer& renderer();

    QString m_resource;
    QSize m_size;
    std::unique_ptr<QSvgRenderer> m_renderer;
};

} // namespace tarvik
