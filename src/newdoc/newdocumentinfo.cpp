/*
 * Fills in the creation date and page language; the other fields keep their declared defaults.
 */
#include "newdocumentinfo.h"
#include "editor/datetimetext.h"

NewDocumentInfo::NewDocumentInfo(const QDate &today)
    : creationDate(FormatDateText(today)), language(DefaultPageLanguage())
{
}
