REM kelvo マルチオフセット：範囲選択した閉じた図形（部屋・柱・円・楕円）をすべて複線します
REM #jww
REM #cd
REM #h1
REM #hc 複線する閉じた図形（閉じた連続線・円・楕円）をまとめて範囲選択してください
REM #zw
REM #1- 内側か外側かを決める閉じた図形の線・円弧・円を指示してください (L)free (R)Read
REM #2 複線する側（その図形の内側か外側）を指示してください (L)free (R)Read
REM #e
@echo off
"%~dp0kelvo.exe" 3
