// The application object: one keyword on the command line opens one check dialog.
#pragma once

#include "platform/app.h"

inline constexpr char kArgumentCountMessage[] = "程序参数数目错误！";
inline constexpr char kUnknownArgumentMessage[] = "程序参数错误！";

class CCheckApp : public CWinApp {
public:
    bool InitInstance() override;
};
