@echo off
rem Run by the uninstaller as it ends, from the temporary folder: deletes the uninstaller %1
rem once it has ended, then removes the folders %2 and %3 if nothing else is in them, and
rem last deletes itself.
set tries=0
:wait
del /f /q "%~1" >nul 2>&1
if not exist "%~1" goto done
set /a tries+=1
if %tries% geq 300 goto done
ping -n 2 127.0.0.1 >nul
goto wait
:done
rmdir "%~2" >nul 2>&1
rmdir "%~3" >nul 2>&1
del /f /q "%~f0" >nul 2>&1
