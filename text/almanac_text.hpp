// How lunardate writes the fixed-rule lines of a day page: the double
// hours, the names of the truc and of the lunar mansions, and the three
// lines.
#pragma once

#include "almanac.hpp"
#include "messages.hpp"

namespace lich {

// Each double hour as the day page writes it, with its clock hours.
inline constexpr const char* doubleHourTexts[doubleHoursPerDay] = {
    N_("Ti (23-1)"),    N_("Suu (1-3)"),   N_("Dan (3-5)"),    N_("Meo (5-7)"),
    N_("Thin (7-9)"),   N_("Ty (9-11)"),   N_("Ngo (11-13)"),  N_("Mui (13-15)"),
    N_("Than (15-17)"), N_("Dau (17-19)"), N_("Tuat (19-21)"), N_("Hoi (21-23)"),
};

inline constexpr TextInContext trucNames[trucCount] = {
    NP_("truc: Establish", "Kien"), NP_("truc: Remove", "Tru"),  NP_("truc: Full", "Man"),
    NP_("truc: Balance", "Binh"),   NP_("truc: Settle", "Dinh"), NP_("truc: Hold", "Chap"),
    NP_("truc: Break", "Pha"),      NP_("truc: Danger", "Nguy"), NP_("truc: Success", "Thanh"),
    NP_("truc: Receive", "Thu"),    NP_("truc: Open", "Khai"),   NP_("truc: Close", "Be"),
};

// Without diacritics, Vi is both the 6th mansion (Vĩ) and the 17th (Vị), and
// Tinh both the 22nd (Tỉnh) and the 25th (Tinh); every mansion, as every
// truc, has a context of its own (its meaning), since their names are also
// stems (Binh, Dinh), months (Chap, Tam) and branches (Dau).
inline constexpr TextInContext mansionNames[mansionCount] = {
    NP_("lunar mansion: Horn", "Giac"),
    NP_("lunar mansion: Neck", "Cang"),
    NP_("lunar mansion: Root", "De"),
    NP_("lunar mansion: Room", "Phong"),
    NP_("lunar mansion: Heart", "Tam"),
    NP_("lunar mansion: Tail", "Vi"),
    NP_("lunar mansion: Winnowing Basket", "Co"),
    NP_("lunar mansion: Dipper", "Dau"),
    NP_("lunar mansion: Ox", "Nguu"),
    NP_("lunar mansion: Girl", "Nu"),
    NP_("lunar mansion: Emptiness", "Hu"),
    NP_("lunar mansion: Rooftop", "Nguy"),
    NP_("lunar mansion: Encampment", "That"),
    NP_("lunar mansion: Wall", "Bich"),
    NP_("lunar mansion: Legs", "Khue"),
    NP_("lunar mansion: Bond", "Lau"),
    NP_("lunar mansion: Stomach", "Vi"),
    NP_("lunar mansion: Hairy Head", "Mao"),
    NP_("lunar mansion: Net", "Tat"),
    NP_("lunar mansion: Turtle Beak", "Chuy"),
    NP_("lunar mansion: Three Stars", "Sam"),
    NP_("lunar mansion: Well", "Tinh"),
    NP_("lunar mansion: Ghost", "Quy"),
    NP_("lunar mansion: Willow", "Lieu"),
    NP_("lunar mansion: Star", "Tinh"),
    NP_("lunar mansion: Extended Net", "Truong"),
    NP_("lunar mansion: Wings", "Duc"),
    NP_("lunar mansion: Chariot", "Chan"),
};

// Writes, for the solar day `days` (from 1 January 1970, in the range of
// trucOfDay), three lines and their newlines:
//   Gio hoang dao: Dan (3-5), Thin (7-9), Ty (9-11), Than (15-17), Dau (17-19), Hoi (21-23)
//   Truc: Man
//   Sao: De
// the hours in the order of the day.
void printAlmanacLines(int days);

} // namespace lich
