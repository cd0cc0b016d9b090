REM kelvo マルチオフセット：設定で有効にした行をすべて複線します
REM #jww
REM #cd
REM #h1
REM #hc 複線する連続線（線・円弧）を範囲選択してください
REM #zw
REM #1- 複線する連続線の線・円弧を指示してください（どの線・円弧でも可） (L)free (R)Read
REM #2 複線する側を指示してください (L)free (R)Read
REM #e
@echo off
"%~dp0kelvo.exe" 1
