/*
 * Runs the image dialog and turns the accepted record into tag text. For an HTML5 page the record
 * first passes through WithFileSize, which may add the size ImageFileSize reads from disk. That
 * size goes into a copy, so the remembered record keeps its boxes unticked and the next image is
 * measured afresh.
 */
#include "imagewizard.h"
#include "wizards/imagedlg.h"
#include "wizards/wizardrun.h"
#include <QDir>
#include <QFileInfo>
#include <QImageReader>

QSize ImageFileSize(const QString &fileName, const QString &documentPath)
{
    if (fileName.isEmpty() || fileName.contains(QStringLiteral("://"))) return {};
    // With the document /site/page.htm, img/a.png becomes /site/img/a.png. Without a document path
    // the name is used as it is.
    const QString path = QFileInfo(fileName).isAbsolute() || documentPath.isEmpty()
                             ? fileName
                             : QFileInfo(documentPath).dir().filePath(fileName);
    return QImageReader(path).size();   // the header alone; invalid for no image
}

ImageTagInfo WithFileSize(const ImageTagInfo &info, const WizardContext &ctx)
{
    // One ticked size is enough to leave the record alone.
    if (ctx.markup != PageMarkup::Html5 || (info.flags & (ImageTagInfo::EmitWidth | ImageTagInfo::EmitHeight)))
        return info;
    const QSize size = ImageFileSize(info.fileName, ctx.documentPath);
    if (!size.isValid() || size.isEmpty()) return info;
    ImageTagInfo sized = info;
    sized.width = size.width();
    sized.height = size.height();
    sized.flags |= ImageTagInfo::EmitWidth | ImageTagInfo::EmitHeight;
    // Old percent bits must go, or a width of 640 pixels would be written as 640 percent.
    sized.flags &= ~(ImageTagInfo::WidthPercent | ImageTagInfo::HeightPercent);
    return sized;
}

std::optional<WizardText> RunImageWizard(QWidget *parent, const WizardContext &ctx, ImageTagInfo &record)
{
    return RunWizardDialog<CImageDlg>(parent, ctx, record, [](const ImageTagInfo &r, const WizardContext &c) {
        return WizardText{BuildImageTag(WithFileSize(r, c), c.tagCase, c.markup), QString()};
    });
}

ImageTagInfo &ImageWizardRecord()
{
    return WizardRecord<ImageTagInfo>();
}
