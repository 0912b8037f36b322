#pragma once
// Numbers in files and on the link are written with a decimal point whatever the user's locale.
// Qt sets the C library's locale from the environment when its application object is made, and
// from then on printf, strtod and every library that uses them (the spreadsheet writer among
// them) follow the user's numeric locale: under pt_BR "54.6" would become "54,6". Texts for
// people take their separators from QLocale, which needs none of this.

#include <locale.h>

// The C library's numeric locale back to "C" for the whole process. Call it in every program
// right after its Qt application object exists (Qt's own advice), before any thread starts.
void NumerosComPonto();

// This thread's numeric locale is "C" while the object lives, the rest of its locale (texts,
// dates) untouched: a guard around a library call that formats or parses numbers, so that the
// bytes are right even in a host program that never called NumerosComPonto.
class LocaleNumericoC {
public:
    LocaleNumericoC();
    ~LocaleNumericoC();
    LocaleNumericoC(const LocaleNumericoC &) = delete;
    LocaleNumericoC &operator=(const LocaleNumericoC &) = delete;

private:
    locale_t proprio_ = nullptr;
    locale_t anterior_ = nullptr;
};
