#pragma once
// The pieces of a per-channel view: records that keep channel 1 and 2 in fields of their
// own (`…Canal1`, `…Canal2`) are read and changed one channel at a time through a struct
// of references built by picking each field's channel.

#include <type_traits>

// A view's field: a reference, const when the record is.
template <typename Registro, typename T>
using CampoCanal = std::conditional_t<std::is_const_v<Registro>, const T, T> &;

// Channel 2's field for channel 2, channel 1's for any other number.
struct EscolheCanal {
    int canal;
    template <typename T>
    T &operator()(T &campo1, T &campo2) const
    {
        return canal == 2 ? campo2 : campo1;
    }
};
