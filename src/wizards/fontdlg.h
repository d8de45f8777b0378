#pragma once
#include "core/checkflags.h"
#include "core/wizardcontext.h"
#include "wizards/fonttag.h"
#include <QDialog>
#include <QFont>
#include <QStringList>

class QLineEdit;
class QListWidget;

// The font flag bits and their checkboxes, in the order SetCheckFlags runs
// their handlers.
inline constexpr CheckFlagEntry kFontFlagTable[] = {
    {1000, FontTagInfo::EmitFace},
    {1004, FontTagInfo::EmitSize},
    {1006, FontTagInfo::EmitColor},
    {kEndOfFlagTable, 0},
};

// The word "Sample", centred in a face, a pixel size and a colour, on the
// window background.
class CFontSample : public QWidget {
    Q_OBJECT
public:
    explicit CFontSample(QWidget *parent = nullptr);

    void SetSample(const QString &face, int pixelSize, COLORREF color);
    const QFont &sampleFont() const { return font_; }
    COLORREF sampleColor() const { return color_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont font_;
    COLORREF color_ = 0;
};

// "Change Font": moves a FontTagInfo into its controls when it opens and back
// out on OK. The colour starts black at every opening; the face list holds
// one entry per family of `families`.
class CChangeFontDlg : public QDialog {
    Q_OBJECT
public:
    CChangeFontDlg(QWidget *parent, FontTagInfo *record, const WizardContext &ctx);   // the installed families
    CChangeFontDlg(QWidget *parent, FontTagInfo *record, const WizardContext &ctx, const QStringList &families);

    void accept() override;

private:
    void UpdateSample();

    FontTagInfo *record_;
    COLORREF color_ = 0;
    QLineEdit *face_;
    QListWidget *faces_;
    QLineEdit *size_;
    QListWidget *sizes_;
    CFontSample *sample_;
};
