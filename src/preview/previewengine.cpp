/*
 * Runs the browser engine closed in on itself. MakePreviewProfile ties the parts together: a
 * request meets PreviewRequestGuard first and, under the preview scheme, then
 * PreviewSchemeHandler, which answers from the snapshot or its folder. Both read the one snapshot
 * the handler holds, so SetSnapshot has to come before PreviewPage::Show. Navigation is judged
 * apart, in acceptNavigationRequest, against the address Show recorded. RegisterPreviewScheme must
 * have run before the profile is made.
 */
#include "previewengine.h"
#include "previewfiles.h"
#include <QBuffer>
#include <QFile>
#include <QMimeDatabase>
#include <QWebEngineDownloadRequest>
#include <QWebEngineFileSystemAccessRequest>
#include <QWebEngineFullScreenRequest>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineQuotaRequest>
#include <QWebEngineRegisterProtocolHandlerRequest>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>

namespace {

// The job's device lives as long as the job, which may end on another thread.
void Reply(QWebEngineUrlRequestJob *job, const QByteArray &contentType, QIODevice *device)
{
    // The engine reads the device after this function has returned, so its end is tied to the
    // job's; deleteLater leaves the deletion to the device's own thread.
    QObject::connect(job, &QObject::destroyed, device, &QObject::deleteLater);
    job->reply(contentType, device);
}

// Everything a page could use to reach beyond itself is off.
void LockDown(QWebEngineSettings *s)
{
    const struct {
        QWebEngineSettings::WebAttribute attribute;
        bool on;
    } attributes[] = {
        {QWebEngineSettings::JavascriptCanOpenWindows, false},
        {QWebEngineSettings::JavascriptCanAccessClipboard, false},
        {QWebEngineSettings::JavascriptCanPaste, false},
        {QWebEngineSettings::LocalStorageEnabled, false},
        {QWebEngineSettings::LocalContentCanAccessRemoteUrls, false},
        {QWebEngineSettings::LocalContentCanAccessFileUrls, false},
        {QWebEngineSettings::HyperlinkAuditingEnabled, false},
        {QWebEngineSettings::PluginsEnabled, false},
        {QWebEngineSettings::FullScreenSupportEnabled, false},
        {QWebEngineSettings::ScreenCaptureEnabled, false},
        {QWebEngineSettings::WebGLEnabled, false},
        {QWebEngineSettings::AllowRunningInsecureContent, false},
        {QWebEngineSettings::AllowGeolocationOnInsecureOrigins, false},
        {QWebEngineSettings::AllowWindowActivationFromJavaScript, false},
        {QWebEngineSettings::WebRTCPublicInterfacesOnly, true},
        {QWebEngineSettings::DnsPrefetchEnabled, false},
        {QWebEngineSettings::PdfViewerEnabled, false},
        {QWebEngineSettings::NavigateOnDropEnabled, false},
        {QWebEngineSettings::AutoLoadIconsForPage, false},
        {QWebEngineSettings::TouchIconsEnabled, false},
        {QWebEngineSettings::FocusOnNavigationEnabled, false},
        {QWebEngineSettings::ErrorPageEnabled, false},
    };
    for (const auto &a : attributes) s->setAttribute(a.attribute, a.on);
    // An address whose scheme the engine does not know, such as mailto:, is not handed to the
    // system's programs.
    s->setUnknownUrlSchemePolicy(QWebEngineSettings::DisallowUnknownUrlSchemes);
}

} // namespace

void PreviewSchemeHandler::requestStarted(QWebEngineUrlRequestJob *job)
{
    const QUrl url = job->requestUrl();
    // The host holds the serial: with d3 in the snapshot, a late request for d2 is denied rather
    // than answered from the folder of d3.
    if (url.host() != snapshot_.url.host()) {   // a page shown earlier
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
        return;
    }
    // Tested before the disk, so the text being edited wins over the saved file of the same name.
    // An untitled document has no folder, and this is the one path it can answer.
    if (url.path() == snapshot_.url.path()) {
        auto *buffer = new QBuffer;
        buffer->setData(snapshot_.bytes);
        Reply(job, snapshot_.contentType, buffer);
        return;
    }
    const QString path = PreviewLocalFile(url, snapshot_.folder);
    auto file = std::make_unique<QFile>(path);
    // PreviewLocalFile gives an empty path for a missing file too, so that counts as denied; not
    // found is left for a file that exists but cannot be opened.
    if (path.isEmpty() || !file->open(QIODevice::ReadOnly)) {
        job->fail(path.isEmpty() ? QWebEngineUrlRequestJob::RequestDenied : QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    Reply(job, QMimeDatabase().mimeTypeForFile(path).name().toUtf8(), file.release());
}

void PreviewRequestGuard::interceptRequest(QWebEngineUrlRequestInfo &info)
{
    // The folder is read anew at each request, so a new snapshot needs no new guard.
    info.block(!IsAllowedPreviewRequest(info.requestUrl(), handler_.snapshot().folder));
}

PreviewPage::PreviewPage(QWebEngineProfile *profile, QObject *parent) : QWebEnginePage(profile, parent)
{
    LockDown(settings());
    connect(this, &QWebEnginePage::featurePermissionRequested, this, [this](const QUrl &origin, Feature feature) {
        setFeaturePermission(origin, feature, PermissionDeniedByUser);
    });
    connect(this, &QWebEnginePage::fileSystemAccessRequested, this,
            [](QWebEngineFileSystemAccessRequest request) { request.reject(); });
    connect(this, &QWebEnginePage::registerProtocolHandlerRequested, this,
            [](QWebEngineRegisterProtocolHandlerRequest request) { request.reject(); });
    connect(this, &QWebEnginePage::quotaRequested, this, [](QWebEngineQuotaRequest request) { request.reject(); });
    connect(this, &QWebEnginePage::fullScreenRequested, this,
            [](QWebEngineFullScreenRequest request) { request.reject(); });
    // No window is ever opened; a link the user sends to a background tab is
    // handed on instead, and a script's own request is dropped.
    connect(this, &QWebEnginePage::newWindowRequested, this, [this](QWebEngineNewWindowRequest &request) {
        if (request.isUserInitiated() && request.destination() == QWebEngineNewWindowRequest::InNewBackgroundTab)
            emit linkOpenRequested(request.requestedUrl());
    });
}

void PreviewPage::Show(const QUrl &url, bool again)
{
    // Set before the load starts, because acceptNavigationRequest compares the address with it.
    allowed_ = url;
    if (again)
        triggerAction(Reload);
    else
        load(url);
}

bool PreviewPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    if (type == NavigationTypeLinkClicked || type == NavigationTypeFormSubmitted ||
        type == NavigationTypeBackForward || type == NavigationTypeRedirect)
        return false;
    // load() arrives as typed and the Reload action as reload. For a frame the folder is not known
    // here, so a file: address is let through to the guard, which checks it.
    if (isMainFrame) return url == allowed_ && (type == NavigationTypeTyped || type == NavigationTypeReload);
    // Frames of a frameset or an iframe load, within what the guard allows.
    return IsAllowedPreviewRequest(url, {}) || url.isLocalFile();
}

QWebEngineProfile *MakePreviewProfile(PreviewSchemeHandler *handler, QObject *parent)
{
    auto *profile = new QWebEngineProfile(parent);   // no storage name: off the record
    profile->setHttpCacheType(QWebEngineProfile::NoCache);
    profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    profile->setSpellCheckEnabled(false);
    profile->installUrlSchemeHandler(kPreviewScheme, handler);
    // The guard is the profile's child and refers to the handler, so the handler has to outlive
    // the profile.
    profile->setUrlRequestInterceptor(new PreviewRequestGuard(*handler, profile));
    QObject::connect(profile, &QWebEngineProfile::downloadRequested, profile,
            [](QWebEngineDownloadRequest *download) { download->cancel(); });
    LockDown(profile->settings());
    return profile;
}

void RegisterPreviewScheme()
{
    QWebEngineUrlScheme scheme(kPreviewScheme);
    // An address has a host and no port, so d1 and d2 are origins of their own.
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    scheme.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::CorsEnabled);
    QWebEngineUrlScheme::registerScheme(scheme);
}
