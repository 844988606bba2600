-- Items whose stock runs out within a duration from the forecast date: stock as on the date at the
-- department's shops and godowns (every location when no department is given), the average daily sales of
-- the 90 days before the date, the days that stock covers and the day it runs out, and what the duration
-- still needs. Parameters: :intDuration, :bitDurationInDays (0: months, 1: days), :strDepartmentId (empty:
-- all), :strCategoryId (ids joined by ","; empty: all), :strForecastFrom (yyyymmdd).
WITH asOn(day, horizon) AS (
    SELECT d, CASE WHEN :bitDurationInDays = 0
                   THEN julianday(date(d, '+' || :intDuration || ' months')) - julianday(d)
                   ELSE :intDuration END
    FROM (SELECT substr(:strForecastFrom, 1, 4) || '-' || substr(:strForecastFrom, 5, 2) || '-'
                 || substr(:strForecastFrom, 7, 2) AS d)
),
position AS (
    SELECT m.ItemID,
           sum(CASE WHEN m.MovementDate <= asOn.day THEN m.QtyIn - m.QtyOut ELSE 0 END) AS Stock,
           sum(CASE WHEN m.MovementType = 'SAL' AND m.MovementDate <= asOn.day
                     AND m.MovementDate > date(asOn.day, '-90 days') THEN m.QtyOut - 0 ELSE 0 END) / 90.0
               AS AvgDailySales
    FROM aStockMovement m CROSS JOIN asOn
    LEFT JOIN aShops s ON s.ShopID = m.ShopID
    LEFT JOIN aGodown g ON g.GodownID = m.GodownID
    WHERE cast(ifnull(:strDepartmentId, '') AS TEXT) IN ('', '0')
       OR coalesce(s.DepartmentID, g.DepartmentID) = cast(:strDepartmentId AS INTEGER)
    GROUP BY m.ItemID
)
SELECT i.ItemID, i.ItemCode, i.ItemDescription, i.Brand, i.ItemCategoryID, c.CategoryNameDescription,
       p.Stock, p.AvgDailySales, max(p.Stock, 0) / p.AvgDailySales AS DaysOfCover,
       date(asOn.day, '+' || cast(max(p.Stock, 0) / p.AvgDailySales AS INTEGER) || ' days') AS StockOutDate,
       asOn.horizon * p.AvgDailySales - max(p.Stock, 0) AS QtyRequired
FROM position p CROSS JOIN asOn
JOIN aItem i ON i.ItemID = p.ItemID
JOIN aItemCategory c ON c.ItemCategoryID = i.ItemCategoryID
WHERE i.Active = 1 AND p.AvgDailySales > 0 AND max(p.Stock, 0) / p.AvgDailySales < asOn.horizon
  AND (ifnull(:strCategoryId, '') = '' OR ',' || :strCategoryId || ',' LIKE '%,' || i.ItemCategoryID || ',%')
