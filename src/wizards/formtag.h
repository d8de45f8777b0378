#pragma once
#include "core/pagemarkup.h"
#include "core/wizardcontext.h"
#include <QString>
#include <QStringList>
#include <cstdint>

// The Form wizard's record: the values of its last OK.
struct FormTagInfo {
    QString action;
    bool post = false;   // method post; get otherwise

    bool operator==(const FormTagInfo &) const = default;
};

// The Form Select wizard's record. Name, size and multiple are those of the
// last OK; the items are emptied before every run.
struct FormSelectTagInfo {
    QString name;
    uint32_t size = 1;   // visible rows
    uint32_t multiple = 0;
    QStringList items;   // option texts, in list order

    bool operator==(const FormSelectTagInfo &) const = default;
};

// The form element's tags, to wrap the selection. Names and the method follow
// `tagCase`; the action is written as typed. In an HTML5 page every value is
// quoted and an empty action is left out.
WizardText BuildFormTags(const FormTagInfo &info, int tagCase, PageMarkup markup = PageMarkup::Classic);

// With items, the whole select element, an option a line ("\r\n" line ends),
// to take the selection's place; with none, the select tags to wrap it.
WizardText BuildFormSelectTags(const FormSelectTagInfo &info, int tagCase, PageMarkup markup = PageMarkup::Classic);
