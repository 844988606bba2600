-- Advanced inventory forecast on SQL Server: the rows of procedures/spInventoryForecastAdvanced.sql. The
-- daily sales of each item in the 30 days before the forecast date (@Date, yyyymmdd or yyyy-mm-dd), newest
-- day first, are read through the date index; the stock as on the date only for the items that sold, from
-- the stock the locations of the scope hold now less what moved there after the date.
CREATE OR ALTER FUNCTION hqreports.spInventoryForecastAdvanced(
    @CompanyID nvarchar(4000), @Date nvarchar(4000), @DepartmentID nvarchar(4000),
    @strCategoryID nvarchar(4000), @strItemID nvarchar(4000))
RETURNS TABLE
AS
RETURN
WITH asOn(OnDay) AS (
    SELECT TRY_CAST(NULLIF(@Date, '') AS date)
),
sales AS (
    SELECT m.ItemID,
           sum(CASE WHEN m.MovementType = 'SAL' AND m.MovementDate = DATEADD(day, -1, asOn.OnDay) THEN m.QtyOut ELSE 0 END) AS D01,
           sum(CASE WHEN m.MovementType = 'SAL' AND m.MovementDate = DATEADD(day, -2, asOn.OnDay) THEN m.QtyOut ELSE 0 END) AS D02,
           sum(CASE WHEN m.MovementType = 'SAL' AND m.MovementDate = DATEADD(day, -3, asOn.OnDay) THEN m.QtyOut ELSE 0 END) AS D03,
           sum(CASE WHEN m.MovementType = 'SAL' AND m.MovementDate = DATEADD(day, -4, asOn.OnDay) THEN m.QtyOut ELSE 0 END) AS D04,
           sum(CASE WHEN m.MovementType = 'SAL' AND m.MovementDate = DATEADD(day, -5, asOn.OnDay) THEN m.QtyOut ELSE 0 END) AS D05,
           sum(CASE WHEN m.MovementType = 'SAL' AND m.MovementDate = DATEADD(day, -6, asOn.OnDay) THEN m.QtyOut ELSE 0 END) AS D06,
           sum(CASE WHEN m.MovementType = 'SAL' AND m.MovementDate = DATEADD(day, -7, asOn.OnDay) THEN m.QtyOut ELSE 0 END) AS D07,
           sum(CASE WHEN m.MovementType = 'SAL' AND m.MovementDate = DATEADD(day, -8, asOn.OnDay) THEN m.QtyOut ELSE 0 END) AS D08,
           sum(CASE WHEN m.MovementType = 'SAL' AND m.MovementDate = DATEADD(day, -9, asOn.OnDay) THEN m.QtyOut ELSE 0 END) AS D09,
           sum(CASE WHEN m.MovementType = 'SAL' AND m.MovementDate = DATEADD(day, -10, asOn.OnDay) THEN m.QtyOut ELSE 0 END) AS D10,
           sum(CASE WHEN m.MovementType = 'SAL' AND m.MovementDate = DATEADD(day, -11, asOn.OnDay) THEN m.QtyOut ELSE 0 END) AS D11,
           sum(CASE WHEN m.MovementType = 'SAL' AND m.MovementDate = DATEADD(day, -12, asOn.OnDay) THEN m.QtyOut ELSE 0 END) AS D12,
           sum(CASE WHEN m.MovementType = 'SAL' AND m.MovementDate = DATEADD(day, -13, asOn.OnDay) THEN m.QtyOut ELSE 0 END) AS D13,
           sum(CASE WHEN m.MovementType = 'SAL' AND m.MovementDate = DATEADD(day, -14, asOn.OnDay) THEN m.QtyOut ELSE 0 END) AS D14,
           sum(CASE WHEN m.MovementType = 'SAL' AND m.MovementDate = DATEADD(day, -15, asOn.OnDay) THEN m.QtyOut ELSE 0 END) AS D15,
           sum(CASE WHEN m.MovementType = 'SAL' AND m.MovementDate = DATEADD(day, -16, asOn.OnDay) THEN m.QtyOut ELSE 0 END) AS D16,
           sum(CASE WHEN m.MovementType = 'SAL' AND m.MovementDate = DATEADD(day, -17, asOn.OnDay) THEN m.QtyOut ELSE 0 END) AS D17,
           sum(CASE WHEN m.MovementType = 'SAL' AND m.MovementDate = DATEADD(day, -18, asOn.OnDay) THEN m.QtyOut ELSE 0 END) AS D18,
           sum(CASE WHEN m.MovementType = 'SAL' AND m.MovementDate = DATEADD(day, -19, asOn.OnDay) THEN m.QtyOut ELSE 0 END) AS D19,
           sum(CASE WHEN m.MovementType = 'SAL' AND m.MovementDate = DATEADD(day, -20, asOn.OnDay) THEN m.QtyOut ELSE 0 END) AS D20,
           sum(CASE WHEN m.MovementType = 'SAL' AND m.MovementDate = DATEADD(day, -21, asOn.OnDay) THEN m.QtyOut ELSE 0 END) AS D21,
           sum(CASE WHEN m.MovementType = 'SAL' AND m.MovementDate = DATEADD(day, -22, asOn.OnDay) THEN m.QtyOut ELSE 0 END) AS D22,
           sum(CASE WHEN m.MovementType = 'SAL' AND m.MovementDate = DATEADD(day, -23, asOn.OnDay) THEN m.QtyOut ELSE 0 END) AS D23,
           sum(CASE WHEN m.MovementType = 'SAL' AND m.MovementDate = DATEADD(day, -24, asOn.OnDay) THEN m.QtyOut ELSE 0 END) AS D24,
           sum(CASE WHEN m.MovementType = 'SAL' AND m.MovementDate = DATEADD(day, -25, asOn.OnDay) THEN m.QtyOut ELSE 0 END) AS D25,
           sum(CASE WHEN m.MovementType = 'SAL' AND m.MovementDate = DATEADD(day, -26, asOn.OnDay) THEN m.QtyOut ELSE 0 END) AS D26,
           sum(CASE WHEN m.MovementType = 'SAL' AND m.MovementDate = DATEADD(day, -27, asOn.OnDay) THEN m.QtyOut ELSE 0 END) AS D27,
           sum(CASE WHEN m.MovementType = 'SAL' AND m.MovementDate = DATEADD(day, -28, asOn.OnDay) THEN m.QtyOut ELSE 0 END) AS D28,
           sum(CASE WHEN m.MovementType = 'SAL' AND m.MovementDate = DATEADD(day, -29, asOn.OnDay) THEN m.QtyOut ELSE 0 END) AS D29,
           sum(CASE WHEN m.MovementType = 'SAL' AND m.MovementDate = DATEADD(day, -30, asOn.OnDay) THEN m.QtyOut ELSE 0 END) AS D30
    FROM asOn CROSS JOIN aStockMovement m
    LEFT JOIN aShops s ON s.ShopID = m.ShopID
    LEFT JOIN aGodown g ON g.GodownID = m.GodownID
    WHERE m.MovementType = 'SAL' AND m.MovementDate >= DATEADD(day, -30, asOn.OnDay)
      AND m.MovementDate <= DATEADD(day, -1, asOn.OnDay)
      AND m.CompanyID = TRY_CAST(@CompanyID AS int)
      AND (isnull(@DepartmentID, '') IN ('', '0')
           OR coalesce(s.DepartmentID, g.DepartmentID) = TRY_CAST(@DepartmentID AS int))
    GROUP BY m.ItemID
)
SELECT i.ItemID, i.ItemCode, i.ItemDescription, i.Brand, i.ItemCategoryID, c.CategoryNameDescription,
       t.D01, t.D02, t.D03, t.D04, t.D05, t.D06, t.D07, t.D08, t.D09, t.D10,
       t.D11, t.D12, t.D13, t.D14, t.D15, t.D16, t.D17, t.D18, t.D19, t.D20, t.D21, t.D22, t.D23, t.D24, t.D25,
       t.D26, t.D27, t.D28, t.D29, t.D30, t.Stock, t.Sold30,
       CAST(t.Sold30 AS float) / 30 AS AvgDailySales, t.Sold30 AS Forecast30,
       CASE WHEN t.Sold30 > 0
            THEN (CASE WHEN t.Stock > 0 THEN t.Stock ELSE 0 END) / NULLIF(CAST(t.Sold30 AS float) / 30, 0) END
           AS DaysOfCover
FROM (SELECT sales.*,
             D01 + D02 + D03 + D04 + D05 + D06 + D07 + D08 + D09 + D10 + D11 + D12 + D13 + D14 + D15 + D16 + D17 + D18 + D19 + D20 + D21 + D22 + D23 + D24 + D25 + D26 + D27 + D28 + D29 + D30 AS Sold30,
             coalesce((SELECT sum(st.Stock) FROM MOiGodownBinStock st JOIN aGodown g ON g.GodownID = st.GodownID
                       WHERE st.ItemID = sales.ItemID AND g.CompanyID = TRY_CAST(@CompanyID AS int)
                         AND (isnull(@DepartmentID, '') IN ('', '0')
                              OR g.DepartmentID = TRY_CAST(@DepartmentID AS int))), 0)
             + coalesce((SELECT sum(st.Stock) FROM MOsShopBinStock st JOIN aShops s ON s.ShopID = st.ShopID
                         WHERE st.ItemID = sales.ItemID AND s.CompanyID = TRY_CAST(@CompanyID AS int)
                           AND (isnull(@DepartmentID, '') IN ('', '0')
                                OR s.DepartmentID = TRY_CAST(@DepartmentID AS int))), 0)
             - coalesce((SELECT sum(m.QtyIn - m.QtyOut) FROM aStockMovement m
                         LEFT JOIN aShops s ON s.ShopID = m.ShopID
                         LEFT JOIN aGodown g ON g.GodownID = m.GodownID
                         WHERE m.ItemID = sales.ItemID AND m.MovementDate > asOn.OnDay
                           AND m.CompanyID = TRY_CAST(@CompanyID AS int)
                           AND (isnull(@DepartmentID, '') IN ('', '0')
                                OR coalesce(s.DepartmentID, g.DepartmentID) = TRY_CAST(@DepartmentID AS int))), 0)
                 AS Stock
      FROM sales CROSS JOIN asOn) t
JOIN aItem i ON i.ItemID = t.ItemID
JOIN aItemCategory c ON c.ItemCategoryID = i.ItemCategoryID
WHERE t.Sold30 > 0
  AND (isnull(@strItemID, '') IN ('', '0') OR i.ItemID = TRY_CAST(@strItemID AS int))
  AND (isnull(@strCategoryID, '') = ''
       OR ',' + @strCategoryID + ',' LIKE '%,' + CAST(i.ItemCategoryID AS varchar(12)) + ',%');
GO
