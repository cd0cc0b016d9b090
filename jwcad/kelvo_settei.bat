REM kelvo マルチオフセット：設定（40組の間隔・図寸・色・線種・線幅）を編集します
REM #jww
REM #cd
REM #e
@echo off
"%~dp0kelvo.exe"
