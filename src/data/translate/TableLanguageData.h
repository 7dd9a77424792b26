/*
 * Holds one localisation row and the field list it is read with. Adding a language takes a member,
 * a Field entry and new entries in the arrays of TranslateManager.cpp.
 */
#pragma once
// One row of the localisation table: a key and its text in each language.
#include <string>

#include "util/Fields.h"

struct TableLanguageData {
    std::string Item;
    // KO stands before EN here but after it in LANGUAGE_TYPE, so a language number is no position
    // in this row.
    std::string KO, EN, TC, SC, JA, DE, ES, FR, RU, ID, AR, MS, TH, PT, TR, IT;
};

template <>
struct Util::Fields<TableLanguageData> {
    using T = TableLanguageData;
    static constexpr auto list = std::make_tuple(
        Field("Item", &T::Item), Field("KO", &T::KO), Field("EN", &T::EN), Field("TC", &T::TC), Field("SC", &T::SC),
        Field("JA", &T::JA), Field("DE", &T::DE), Field("ES", &T::ES), Field("FR", &T::FR), Field("RU", &T::RU),
        Field("ID", &T::ID), Field("AR", &T::AR), Field("MS", &T::MS), Field("TH", &T::TH), Field("PT", &T::PT),
        Field("TR", &T::TR), Field("IT", &T::IT));
};
