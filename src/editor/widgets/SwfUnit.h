#pragma once

#include "card/FrmFlashSection.h"
#include "editor/FlashChoice.h"
#include "editor/widgets/EditorWindow.h"
#include "shared/FontColor.h"
#include "shared/widgets/ListHelpers.h"

#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <array>
#include <functional>

class QAction;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QMenu;
class QSlider;
class QSpinBox;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TlyControlSize;

namespace ly::platform {
class FlashPlayer;
} // namespace ly::platform

// An overlay panel: a plain panel laid over the Flash picture, with its text, font, colour and
// alignment tag (0 centred, 1 left, 2 right). Named "MyPanel_" + its slot.
class TSwfPanel : public QLabel
{
    Q_OBJECT

public:
    TSwfPanel(int slot, QWidget *parent);

    int Slot() const { return m_slot; }
    ly::TFont PanelFont() const { return m_font; }
    void setPanelFont(const ly::TFont &font);
    ly::TColor Color() const { return m_color; }
    void setColor(ly::TColor color);
    int AlignTag() const { return m_alignTag; }
    void setAlignTag(int tag);

Q_SIGNALS:
    void clicked(TSwfPanel *panel);

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    int m_slot;
    ly::TFont m_font;
    ly::TColor m_color = ly::clBtnFace;
    int m_alignTag = 0;
};

// The Flash editor, docked in the main window: the card's SWF files in play order, and for the
// selected SWF its play range and up to 100 text panels laid over the movie for ranges of its
// frames. The movie plays in the Flash area, where the panels are placed and sized with resize
// handles. Its values are the project's [FrmFlash] section and one section per SWF
// (card/FrmFlashSection.h, which also fixes the frame numbers: from 0, ranges with both ends).
//
//   left    the SWF list with its buttons, the play range, the overlay switch and panel list
//   right   the Flash area (470 × 330) with its pop-up menu, the player row, the frame row
//           and the range bar
class TFrmSwf : public QWidget, public EditorWindow, public ly::FlashChoiceTarget
{
    Q_OBJECT

public:
    static constexpr int kClientWidth = 789;
    static constexpr int kClientHeight = 432;
    static constexpr int kFlashWidth = 470;
    static constexpr int kFlashHeight = 330;
    // The list's columns: the caption and sub-items 0 … 4; the last three are hidden.
    enum Column { ColName, ColSize, ColPixels, ColFolder, ColFrames, ColRate, ColumnCount };
    // The panel list's columns: the panel's text, its frame range, its name (hidden).
    enum PanelColumn { PnlColText, PnlColRange, PnlColName, PanelColumnCount };
    // The image of the current row and the selected panel row; the SWF icon is the list's last.
    static constexpr int kCurrentImage = 7;
    // Set as the movie to unload one: it names no file.
    static inline const QString kPlaceholderMovie = QStringLiteral("c:\\qrj.swf");

    explicit TFrmSwf(TFrmMain &main);
    ~TFrmSwf() override;

    // EditorWindow
    QWidget *Window() override { return this; }
    void LoadStep(const ly::ProjectDocument &project) override;
    void SaveStep(const ly::ProjectDocument &project) override;
    void StopMedia() override;

    // FlashChoiceTarget: the chooser hands each file it adds.
    void AddChosenFlash(const QString &path, const QString &sizeText, int frameCount,
                        const QString &rateText, const QString &pixelText) override;

    // Writes [FrmFlash] CheckScreen and the current SWF's section.
    void SaveFlashState();

    // Opens the Flash chooser for the "Load Swf" button: it is created, given the library
    // section ("DirFlashSet"), shown modally with the editor as its target, and freed. Until
    // the chooser window exists a file dialog for "*.swf" stands in. Tests replace it; an
    // empty opener restores the default.
    using FlashChooserOpener =
        std::function<void(QWidget *owner, const QString &librarySection, ly::FlashChoiceTarget &target)>;
    static void SetFlashChooser(FlashChooserOpener opener);

    QString CurrentName() const { return m_currentName; }
    QString CurrentPath() const { return m_currentPath; }
    bool Resuming() const { return m_resume; }
    ly::FrameRange PanelRange() const { return m_range; }
    TSwfPanel *SelectedPanel() const { return m_selected; }
    TSwfPanel *PanelInSlot(int slot) const;
    TlyControlSize *Handles() const { return m_handles; }
    // The text a new panel starts from ("Panel"), followed by its slot.
    QString DefaultPanelText() const { return m_defaultPanelText; }

    QGroupBox *FlashGroup;
    QToolButton *BtnFlashAdd;
    QToolButton *BtnDelOne;
    QToolButton *BtnDelAll;
    QToolButton *BtnUp;
    QToolButton *BtnDown;
    QToolButton *SbnUpdate;
    QTreeWidget *ListView1;

    QGroupBox *ChargeFlagGroup;
    QCheckBox *CheckScreen;
    QCheckBox *CheckBox1;
    QLabel *LblFlash2;
    QSpinBox *SpinEdit1;
    QLabel *LblFlash3;
    QSpinBox *SpinEdit2;
    QCheckBox *CheckBox3;
    QToolButton *SbnAdd;
    QTreeWidget *FlashListView;
    QMenu *PopupMenuList;
    QAction *Add2;
    QAction *Delete2;
    QAction *DeleteAll1;
    QAction *EdtPro;

    QLabel *Preview_Lbl;
    QLabel *LblMovieFile;
    QWidget *PnlFlash;
    ly::platform::FlashPlayer *Flash;
    QMenu *PopupMenuFlash;
    QAction *Add1;
    QAction *Delete1;
    QAction *EditCap;
    QAction *BtnFull;

    QToolButton *BtnPlay;
    QToolButton *BtnPause;
    QToolButton *BtnStop;
    QSlider *Trackbar1;
    QLabel *LblFlash;
    QLabel *PnlPostion;
    QToolButton *BtnVolume;
    QWidget *PnlVolume;
    QSlider *TrackBar3;
    QToolButton *BtnVolumeClose;

    QToolButton *SbnSelect;
    QToolButton *SbnFront;
    QToolButton *SbnNext;
    QToolButton *SbnCutStart;
    QToolButton *SbnCutEnd;
    QLineEdit *EdtCurrenFrame;
    QToolButton *BtnGo;
    QSlider *Trackbar2;
    QLabel *PnlCurrent;
    QWidget *PanelLength;
    QWidget *PnlLeft;
    QWidget *PnlRight;
    QLabel *PanelFrame;

    QTimer Timer1;

public Q_SLOTS:
    void BtnFlashAddClick();
    void BtnDelOneClick();
    void BtnDelAllClick();
    void BtnUpClick();
    void BtnDownClick();
    void SbnUpdateClick();
    void ListView1Click();
    void BtnPlayClick();
    void BtnPauseClick();
    void BtnStopClick();
    void Timer1Timer();
    void BtnFullClick();
    void CheckBox1Click();
    void CheckBox3Click();
    void SbnAddClick();
    void SbnSelectClick();
    void SbnFrontClick();
    void SbnNextClick();
    void SbnCutStartClick();
    void SbnCutEndClick();
    void BtnGoClick();
    void FlashListViewClick();
    void EditCapClick();
    void EdtProClick();
    void Delete1Click();
    void DeleteAll1Click();
    void BtnVolumeClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void LoadTexts();
    void Reset();
    void SetButtons(bool play, bool pause, bool bar, bool full, bool stop);
    void ApplyPlayRange();
    void ApplyOverlay();
    void FollowSelection();
    QTreeWidgetItem *SelectedRow() const;
    QTreeWidgetItem *RowNamed(const QString &name) const;
    QTreeWidgetItem *PanelRowNamed(const QString &name) const;
    QStringList ListedNames() const;
    QList<ly::SwfItem> Rows() const;
    QTreeWidgetItem *AddRow(const ly::SwfItem &item, const QString &folder);
    // Makes the row the current row: the marker on it, the SWF icon on the others, selected.
    void MarkCurrentRow(QTreeWidgetItem *row);
    // The movie's frames: the Flash control's count, else the header's of the current row.
    int TotalFrames() const;
    int LastFrame() const { return std::max(0, TotalFrames() - 1); }
    void FramesChanged(int last);
    void DrawRange();
    void ShowFrame(int frame);
    void LoadFlashSection(const QString &projectFile);
    void LoadSwfSection(const QString &projectFile, const QString &name);
    void SaveSwfSection(const QString &projectFile, const QString &name);
    TSwfPanel *CreatePanel(int slot);
    void SelectPanel(TSwfPanel *panel);
    void PanelClick(TSwfPanel *panel);
    // Runs the panel dialog on the selected panel; true when it was confirmed.
    bool EditPanel();
    // Destroys every panel and frees its slot; the rows stay.
    void DestroyPanels();
    void DeletePanels(bool save);
    void FlashMousePressed(Qt::MouseButton button, const QPoint &globalPos);
    void FollowPanelMenus();
    void TrackbarPress();
    void TrackbarRelease();
    bool AskToRemove(const QString &question);
    QString ProjectFile() const;
    QString FlashFolder() const;

    TFrmMain &m_main;
    ly::ImageList m_icons;
    int m_swfIcon = 0;
    TlyControlSize *m_handles;
    QString m_currentName;
    QString m_currentPath;
    bool m_resume = false;
    ly::FrameRange m_range;
    TSwfPanel *m_selected = nullptr;
    std::array<TSwfPanel *, ly::kMaxFlashPanels> m_slots{};
    QString m_defaultPanelText;
};
