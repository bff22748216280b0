#!/usr/bin/env bash
# hesklor.dll exports its public class and nothing else: the members a program calls (the
# constructor, the virtual destructor, CreateAndShowDlg, GetValue) and what the class's
# polymorphism needs (its vtable and type information).
# Usage: exports_test.sh OBJDUMP CXXFILT DLL
set -u
objdump=$1
cxxfilt=$2
dll=$3

string='std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> >'
expected=$(sort <<EOF
CQueryDlgControlor::CQueryDlgControlor()
CQueryDlgControlor::CQueryDlgControlor()
CQueryDlgControlor::~CQueryDlgControlor()
CQueryDlgControlor::~CQueryDlgControlor()
CQueryDlgControlor::~CQueryDlgControlor()
CQueryDlgControlor::CreateAndShowDlg(CWnd*, $string, $string)
CQueryDlgControlor::GetCell(int&, int&)
CQueryDlgControlor::GetValue($string&)
typeinfo for CQueryDlgControlor
vtable for CQueryDlgControlor
EOF
)

# The names in the export table: the lines "[ n] name" after "[Ordinal/Name Pointer] Table".
names=$("$objdump" -p "$dll" | sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/s/^[[:space:]]*\[ *[0-9]*\] //p')
[ -n "$names" ] || { echo "FAIL: no export table read from $dll"; exit 1; }
exported=$("$cxxfilt" <<<"$names" | sort)
if [ "$exported" != "$expected" ]; then
  echo "FAIL: $(basename "$dll") exports other than its viewer class:"
  diff <(echo "$expected") <(echo "$exported") | sed -n 's/^< /  missing: /p; s/^> /  extra:   /p'
  exit 1
fi
echo "$(basename "$dll") exports exactly the viewer class:"
echo "$exported" | sed 's/^/  /'
