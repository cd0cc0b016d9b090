REM kelvo マルチオフセット：最初の有効な行だけを複線します（1行目なら指示点を通る）
REM #jww
REM #cd
REM #h1
REM #hc 複線する連続線（線・円弧）を範囲選択してください
REM #zw
REM #1- 複線する連続線の線・円弧を指示してください（どの線・円弧でも可） (L)free (R)Read
REM #2 複線する側を指示してください（1行目のときは複線が通る点） (L)free (R)Read
REM #e
@echo off
"%~dp0kelvo.exe" 2
