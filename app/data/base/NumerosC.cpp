#include "app/data/base/NumerosC.h"

void NumerosComPonto()
{
    ::setlocale(LC_NUMERIC, "C");
}

LocaleNumericoC::LocaleNumericoC()
{
    // A copy of what the thread uses now (its own locale or the global one), with LC_NUMERIC
    // replaced; when the copy cannot be made the thread is left as it is.
    const locale_t atual = ::uselocale(locale_t(nullptr));
    const locale_t copia = ::duplocale(atual);
    if (!copia)
        return;
    proprio_ = ::newlocale(LC_NUMERIC_MASK, "C", copia);
    if (!proprio_) {
        ::freelocale(copia);
        return;
    }
    anterior_ = ::uselocale(proprio_);
}

LocaleNumericoC::~LocaleNumericoC()
{
    if (!proprio_)
        return;
    ::uselocale(anterior_);
    ::freelocale(proprio_);
}
