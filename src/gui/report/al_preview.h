#pragma once
// tAlPreview: the preview control over a report's page pictures. The page is drawn 15 pixels from
// the corner at the zoom in force (with Shadow a black frame and a 4-pixel shadow); a left click
// on the page zooms in along 50, 75, 100, 150, 200, a right click zooms out; over the page the
// pointer is a magnifying glass.

#include <QAbstractScrollArea>
#include <QList>
#include <QPicture>

class tAlPreview : public QAbstractScrollArea
{
    Q_OBJECT
public:
    explicit tAlPreview(QWidget *parent = nullptr);

    // The page list the report renders into (RenderPages).
    QList<QPicture> &pages() { return m_pages; }
    void setPages(const QList<QPicture> &pages);

    bool Shadow() const { return m_shadow; }
    void setShadow(bool on);
    QString Title;

    // Shows page n when 1 <= n <= page count.
    void ShowPage(int n);
    int currentPage() const { return m_page; }
    // Accepted when it differs and lies from 25 to 200.
    void SetZoom(int percent);
    int zoom() const { return m_zoom; }

    // The page's rectangle in viewport coordinates.
    QRect pageRect() const;
    // The preview page's size at 100 %.
    QSize pageSize() const;

    // The next zoom of a click; the zoom itself when it is not one of the steps.
    static int zoomIn(int zoom);
    static int zoomOut(int zoom);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void updateScroll();
    QList<QPicture> m_pages;
    bool m_shadow = false;
    int m_page = 1;
    int m_zoom = 100;
    QCursor m_magnifier;
};
