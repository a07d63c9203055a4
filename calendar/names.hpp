// The names of the calendar's things, each in one table: the weekdays, the
// lunar months, the ten stems and twelve branches of the sixty-name cycle,
// the solar terms, the double hours, the truc, the lunar mansions, the
// day's spirits, nap am, the days to avoid and the directions (the
// festivals keep theirs in their own table, festivals.hpp). Each is written
// as the code writes its texts, Vietnamese in ASCII, and marked for the
// catalogue, which gives it its diacritics where it is printed; the C
// interface gives both. Pure data.
#pragma once

#include "almanac.hpp"
#include "calendar.hpp"
#include "marked_text.hpp"
#include "solar_terms.hpp"

namespace lich {

inline constexpr int stemCount = 10;
inline constexpr int branchCount = 12;
inline constexpr int lunarMonthsPerYear = 12;

// By weekday, Sunday (0) first.
inline constexpr const char* weekdayNames[daysPerWeek] = {
    N_("Chu Nhat"), N_("Thu Hai"), N_("Thu Ba"), N_("Thu Tu"), N_("Thu Nam"), N_("Thu Sau"), N_("Thu Bay"),
};

// The weekdays over the columns of a month grid: Chu Nhat as CN, the others
// by their number.
inline constexpr const char* weekdayLabels[daysPerWeek] = {
    N_("CN"), N_("Hai"), N_("Ba"), N_("Tu"), N_("Nam"), N_("Sau"), N_("Bay"),
};

// Month 1 is Gieng and month 12 Chap, as the lunar months are called.
inline constexpr const char* lunarMonthNames[lunarMonthsPerYear] = {
    N_("Gieng"), N_("Hai"), N_("Ba"),   N_("Tu"),   N_("Nam"),      N_("Sau"),
    N_("Bay"),   N_("Tam"), N_("Chin"), N_("Muoi"), N_("Muoi Mot"), N_("Chap"),
};

// A solar month as monthcal names it, "Thang Gieng" to "Thang Muoi Hai":
// by the lunar months' names, but for the twelfth, which only the lunar
// calendar calls Chap. `month` in [1, 12].
constexpr const char* solarMonthName(int month) {
    return month == 12 ? N_("Muoi Hai") : lunarMonthNames[month - 1];
}

// As CycleName numbers them (lunar.hpp): Giap (0) to Quy (9).
inline constexpr const char* stemNames[stemCount] = {
    N_("Giap"), N_("At"),   N_("Binh"), N_("Dinh"), N_("Mau"),
    N_("Ky"),   N_("Canh"), N_("Tan"),  N_("Nham"), N_("Quy"),
};

// Ti (0) to Hoi (11); "Ti" and "Ty" are two different branches, Tý and Tỵ.
inline constexpr const char* branchNames[branchCount] = {
    N_("Ti"),  N_("Suu"), N_("Dan"),  N_("Meo"), N_("Thin"), N_("Ty"),
    N_("Ngo"), N_("Mui"), N_("Than"), N_("Dau"), N_("Tuat"), N_("Hoi"),
};

// By term number, the longitude / 15 degrees: Xuan Phan at 0 degrees, Dong
// Chi at 270, Lap Xuan at 315.
inline constexpr const char* solarTermNames[solarTermsPerYear] = {
    N_("Xuan Phan"), N_("Thanh Minh"), N_("Coc Vu"),      N_("Lap Ha"),   N_("Tieu Man"),   N_("Mang Chung"),
    N_("Ha Chi"),    N_("Tieu Thu"),   N_("Dai Thu"),     N_("Lap Thu"),  N_("Xu Thu"),     N_("Bach Lo"),
    N_("Thu Phan"),  N_("Han Lo"),     N_("Suong Giang"), N_("Lap Dong"), N_("Tieu Tuyet"), N_("Dai Tuyet"),
    N_("Dong Chi"),  N_("Tieu Han"),   N_("Dai Han"),     N_("Lap Xuan"), N_("Vu Thuy"),    N_("Kinh Trap"),
};

// Each double hour by its branch, as the day page writes it, with its clock
// hours.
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

// The day's spirits, in their order from Thanh Long (daySpiritOf); the
// sixth, Kim Duong, is the Bao Quang of the hours.
inline constexpr const char* daySpiritNames[doubleHoursPerDay] = {
    N_("Thanh Long"), N_("Minh Duong"), N_("Thien Hinh"), N_("Chu Tuoc"), N_("Kim Quy"), N_("Kim Duong"),
    N_("Bach Ho"),    N_("Ngoc Duong"), N_("Thien Lao"),  N_("Huyen Vu"), N_("Tu Menh"), N_("Cau Tran"),
};

// Nap am, by pairs of the sixty-name cycle from Giap Ti and At Suu (napAmOf).
inline constexpr const char* napAmNames[napAmCount] = {
    N_("Hai Trung Kim"),  N_("Lu Trung Hoa"),   N_("Dai Lam Moc"),      N_("Lo Bang Tho"),
    N_("Kiem Phong Kim"), N_("Son Dau Hoa"),    N_("Gian Ha Thuy"),     N_("Thanh Dau Tho"),
    N_("Bach Lap Kim"),   N_("Duong Lieu Moc"), N_("Tuyen Trung Thuy"), N_("Oc Thuong Tho"),
    N_("Tich Lich Hoa"),  N_("Tung Bach Moc"),  N_("Truong Luu Thuy"),  N_("Sa Trung Kim"),
    N_("Son Ha Hoa"),     N_("Binh Dia Moc"),   N_("Bich Thuong Tho"),  N_("Kim Bach Kim"),
    N_("Phu Dang Hoa"),   N_("Thien Ha Thuy"),  N_("Dai Trach Tho"),    N_("Thoa Xuyen Kim"),
    N_("Tang Do Moc"),    N_("Dai Khe Thuy"),   N_("Sa Trung Tho"),     N_("Thien Thuong Hoa"),
    N_("Thach Luu Moc"),  N_("Dai Hai Thuy"),
};

// The days to avoid by their bit in daysToAvoidOf.
inline constexpr const char* dayToAvoidNames[dayToAvoidKinds] = {
    N_("Tam nuong"),
    N_("Nguyet ky"),
    N_("Duong cong ky nhat"),
};

// The directions clockwise from the north, and Hac than's days in heaven
// (hyThanDirectionOf, hacThanDirectionOf). Each has a context: without
// diacritics Nam, the south, is also the fifth month (Năm), and Bac and
// Dong could as well be silver (Bạc) and copper (Đồng).
inline constexpr TextInContext directionNames[directionCount + 1] = {
    NP_("direction: North", "Bac"),
    NP_("direction: North-East", "Dong Bac"),
    NP_("direction: East", "Dong"),
    NP_("direction: South-East", "Dong Nam"),
    NP_("direction: South", "Nam"),
    NP_("direction: South-West", "Tay Nam"),
    NP_("direction: West", "Tay"),
    NP_("direction: North-West", "Tay Bac"),
    NP_("direction: in heaven", "tren troi"),
};

} // namespace lich
