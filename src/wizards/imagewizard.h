#pragma once
#include "core/wizardcontext.h"
#include "wizards/imagetag.h"
#include <QSize>
#include <optional>

class QWidget;

// The Image command: runs CImageDlg on `record` and, after OK, gives the tag to
// put in place of the selection (as WrapSelection's start text). Nothing after Cancel.
// In an HTML5 page an image whose width and height were left unticked gets the
// size its file gives, so the page keeps its layout while the image loads.
std::optional<WizardText> RunImageWizard(QWidget *parent, const WizardContext &ctx, ImageTagInfo &record);

// The size in pixels the image file says, a relative name taken from the
// document's folder; invalid when there is no such image.
QSize ImageFileSize(const QString &fileName, const QString &documentPath);
// `info` with that size ticked as width and height, in an HTML5 page when
// neither is ticked and the file gives one; else `info` as it is.
ImageTagInfo WithFileSize(const ImageTagInfo &info, const WizardContext &ctx);

// The wizard's record for the program run: made on first use, holding the values of the last OK.
ImageTagInfo &ImageWizardRecord();
