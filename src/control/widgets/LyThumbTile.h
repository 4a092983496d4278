#pragma once

#include <QColor>
#include <QWidget>

class TNewImage;
class TNewPanel;

// The shape the thumbnail tiles share, 100 × 120: a raised body with a lowered picture frame
// at (5, 5) and the picture in it, over a 20-pixel caption bar; the body turns steel blue
// under the mouse; a click with either button on any part of a tile that holds a picture is a
// click on its picture (PictureClick). The multi-line hint has CR LF line ends.
class TLyThumbTile : public QWidget
{
    Q_OBJECT

public:
    explicit TLyThumbTile(QWidget *parent = nullptr);
    ~TLyThumbTile() override;

    QString Hint() const { return m_hint; }
    void setHint(const QString &hint);
    bool ShowHint() const { return m_showHint; }
    void setShowHint(bool show);

    // The parts, for the owner and for tests.
    TNewPanel *captionBar() const { return m_caption; }
    TNewPanel *body() const { return m_body; }
    TNewPanel *pictureFrame() const { return m_frame; }
    TNewImage *picture() const { return m_image; }

    // A press through assistive technology: a click on the tile.
    Q_INVOKABLE void AccessiblePress() { PanelClick(); }

    static constexpr QColor BODY_COLOR{240, 240, 240};  // clBtnFace
    static constexpr QColor HOVER_COLOR{58, 110, 165};  // steel blue

Q_SIGNALS:
    void PictureClick();

protected:
    // Whether the tile holds a picture (clicks count only then).
    virtual bool HoldsPicture() const = 0;
    // The parts were laid out anew (the frame may have another size).
    virtual void PartsLaidOut() {}

    void resizeEvent(QResizeEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void LayoutParts();
    // The caption bar's text, which also names the tile to assistive technology.
    void setTileCaption(const QString &caption);

private:
    void PanelClick();

    TNewPanel *m_caption;
    TNewPanel *m_body;
    TNewPanel *m_frame;
    TNewImage *m_image;
    QString m_hint;
    bool m_showHint = true;
};
