// Case tables the GUI tests of both backends run their dialogs through.
#pragma once

#include "random_use_model.h"

namespace dialog_cases {

// EHR inputs the dialog refuses with a message, changing nothing.
struct EhrRefusal {
    const char* efficiency;
    const char* deltaT;
    const char* message;
};
inline constexpr EhrRefusal kEhrRefusals[] = {
    {"101", "10", "非法输入，请检查电机和传动效率值(0~100)"},
    {"-1", "10", "非法输入，请检查电机和传动效率值(0~100)"},
    {"0", "10", "计算结果无效，请检查输入值"},     // EHR1 divides by zero
    {"80", "0", "计算结果无效，请检查输入值"},     // EHR2 divides by zero
    {"80", "1e999", "计算结果无效，请检查输入值"}, // an infinite input: EHR2 would be 0
};

// A chiller of each type, judged against its capacity band.
struct CopBand {
    int type;
    const char* capacity;
    const char* cop;
    const char* verdict;
    random_use::Colour colour;
};
inline constexpr CopBand kCopBands[] = {
    {0, "1000", "4.0", "性能系数限值为4.000000, 实际性能系数大于或等于限值，符合！",
     random_use::Colour::DarkGreen},
    {0, "1163.0001", "4.1", "性能系数限值为4.200000，实际性能系数小于限值，不符合！",
     random_use::Colour::Red},
    {2, "300", "4.3999995", "性能系数限值为4.400000, 实际性能系数大于或等于限值，符合！",
     random_use::Colour::DarkGreen},
    {3, "-5", "2.3", "性能系数限值为2.400000，实际性能系数小于限值，不符合！",
     random_use::Colour::Red},
    {4, "60kW", "2.8", "性能系数限值为2.800000, 实际性能系数大于或等于限值，符合！",
     random_use::Colour::DarkGreen},
};

} // namespace dialog_cases
