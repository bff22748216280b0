// Resource IDs: dialog templates, their controls, strings and icons.
#pragma once

// Icons and strings.
constexpr int IDR_MAINFRAME = 128;
constexpr int IDS_ABOUTBOX = 101;
constexpr unsigned IDM_ABOUTBOX = 0x0010;
// 复制计算过程 in every check dialog. System commands keep their low four bits clear and stay
// below the system's own (0xF000).
constexpr int IDS_COPY_CALCULATION = 102;
constexpr unsigned IDM_COPY_CALCULATION = 0x0020;
static_assert((IDM_ABOUTBOX & 0xF) == 0 && IDM_ABOUTBOX < 0xF000);
static_assert((IDM_COPY_CALCULATION & 0xF) == 0 && IDM_COPY_CALCULATION < 0xF000);

// About box.
constexpr int IDD_ABOUTBOX = 100;

// Water-system transport ratio (ER).
constexpr int IDD_WSTEER_DIALOG = 102;
constexpr int IDC_WST_LIMIT_LABEL = 1001;
constexpr int IDC_WST_QUERY = 1003;
constexpr int IDC_WST_HEAD = 1007;
constexpr int IDC_WST_DELTA_T = 1008;
constexpr int IDC_WST_EFFICIENCY = 1009;
constexpr int IDC_WST_RESULT = 1012;
constexpr int IDC_WST_VERDICT = 1013;

// Chiller COP.
constexpr int IDD_COP_DIALOG = 129;
constexpr int IDC_COP_TYPE = 1015;
constexpr int IDC_COP_CAPACITY = 1019;
constexpr int IDC_COP_VALUE = 1020;
constexpr int IDC_COP_VERDICT = 1022;
constexpr int IDC_COP_QUERY = 1023;

// Fan unit power (Ws).
constexpr int IDD_PCL_DIALOG = 130;
constexpr int IDC_PCL_LIMIT_LABEL = 1025;
constexpr int IDC_PCL_PREHEAT_COIL = 1026;
constexpr int IDC_PCL_WET_FILM = 1027;
constexpr int IDC_PCL_QUERY = 1028;
constexpr int IDC_PCL_PREHEAT_ALLOWANCE = 1029;
constexpr int IDC_PCL_WET_FILM_ALLOWANCE = 1030;
constexpr int IDC_PCL_PRESSURE = 1034;
constexpr int IDC_PCL_EFFICIENCY = 1035;
constexpr int IDC_PCL_RESULT = 1038;
constexpr int IDC_PCL_VERDICT = 1039;

// Heating pump EHR.
constexpr int IDD_EHR_DIALOG = 131;
constexpr int IDC_EHR_SHAFT_POWER = 1043;
constexpr int IDC_EHR_HEAT_LOAD = 1044;
constexpr int IDC_EHR_EFFICIENCY = 1045;
constexpr int IDC_EHR_DELTA_T = 1046;
constexpr int IDC_EHR_LENGTH = 1047;
constexpr int IDC_EHR_ACTUAL_LINE = 1049;
constexpr int IDC_EHR_ALLOWED_LINE = 1050;
constexpr int IDC_EHR_VERDICT = 1051;
// The hints naming the three bands of alpha.
constexpr int IDC_EHR_ALPHA_SHORT = 1053;
constexpr int IDC_EHR_ALPHA_LONG = 1054;
constexpr int IDC_EHR_ALPHA_MIDDLE = 1055;

// Unitary, ducted and rooftop units' EER (GB 50189-2015 Table 4.2.14).
constexpr int IDD_EER_DIALOG = 132;
constexpr int IDC_EER_ZONE = 1502;
constexpr int IDC_EER_BASIS = 1503;
constexpr int IDC_EER_COOLING = 1506;
constexpr int IDC_EER_DUCT = 1508;
constexpr int IDC_EER_CAPACITY = 1510;
constexpr int IDC_EER_VALUE = 1512;
constexpr int IDC_EER_VERDICT = 1514;
constexpr int IDC_EER_QUERY = 1515;

// Multi-split units' IPLV(C) (GB 50189-2015 Table 4.2.17).
constexpr int IDD_IPLV_DIALOG = 133;
constexpr int IDC_IPLV_ZONE = 1522;
constexpr int IDC_IPLV_BASIS = 1523;
constexpr int IDC_IPLV_CAPACITY = 1526;
constexpr int IDC_IPLV_VALUE = 1528;
constexpr int IDC_IPLV_VERDICT = 1530;
constexpr int IDC_IPLV_QUERY = 1531;

// Direct-fired lithium-bromide absorption units (GB 50189-2015 4.2.19).
constexpr int IDD_LIBR_DIALOG = 134;
constexpr int IDC_LIBR_COOLING = 1542;
constexpr int IDC_LIBR_HEATING = 1544;
constexpr int IDC_LIBR_COOLING_CONDITIONS = 1546;
constexpr int IDC_LIBR_HEATING_CONDITIONS = 1547;
constexpr int IDC_LIBR_VERDICT = 1550;

// The project's name for a 计算书 (the 设备表校核 window).
constexpr int IDD_PROJECT_NAME = 140;
constexpr int IDC_PROJECT_NAME_LABEL = 1060;
constexpr int IDC_PROJECT_NAME = 1061;
